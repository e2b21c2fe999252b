/*
 * Drives a pin along a bar and tracks the nearest cell. Init prepares the cells, then
 * StartSelection lights the first and builds an endless sweep, whose updates call FollowPin. When
 * the nearest cell changes, FollowPin switches the lighting and tells the listener. EndSelection
 * kills the sweep, leaving the active cell readable.
 */
#include "codebase/ui/MultiplierPalette.h"

#include <string>

#include "engine/tween/UiTweens.h"

namespace codebase {

using engine::Ease;

void MultiplierPalette::Init() {
    engine::Check(paletteRect && pin && multiplierIndicatorText && !cellList.empty(),
                  "a multiplier palette needs its bar, pin, indicator and cells");
    multiplierIndicatorText->SetText("x2");
    for (MultiplierCell* cell : cellList) {
        cell->Init();
        cell->Deactivate();
    }
}

void MultiplierPalette::StartSelection(float cycleDuration, MultiplierPaletteMode mode,
                                       std::function<void()> onSelectionChanged) {
    _isPlaying = true;
    _onSelectionChanged = std::move(onSelectionChanged);
    // Set before the callback runs, so a listener asking for ActiveMultiplier already gets the
    // first cell's value.
    _activeCell = cellList.front();
    _activeCell->Activate();
    if (_onSelectionChanged) _onSelectionChanged();
    // A bar 600 wide sweeps the pin between -300 and 300, which takes the pin's anchor to be at
    // the bar's centre.
    float halfWidth = paletteRect->Size().x / 2;
    pin->SetAnchoredPosition({-halfWidth, pin->AnchoredPosition().y});
    BuildSweep(cycleDuration, mode, halfWidth);
}

void MultiplierPalette::BuildSweep(float cycleDuration, MultiplierPaletteMode mode,
                                   float halfWidth) {
    // Starting again without EndSelection must not leave two sweeps moving one pin.
    engine::Tweens::Kill(_pinSequence);
    engine::Sequence sweep = engine::Tweens::NewSequence();
    if (mode == MultiplierPaletteMode::Accelerated) {
        // Four legs of half a cycleDuration: 2 s gives four 1 s legs, 4 s there and back, the same
        // as the linear mode. InQuad starts slowly at an end and is fastest on reaching the
        // middle.
        float half = cycleDuration / 2;
        sweep.Append(engine::DOAnchorPosX(*pin, 0, half).SetEase(Ease::InQuad))
            .Append(engine::DOAnchorPosX(*pin, halfWidth, half))
            .Append(engine::DOAnchorPosX(*pin, 0, half).SetEase(Ease::InQuad))
            .Append(engine::DOAnchorPosX(*pin, -halfWidth, half));
    } else {
        sweep.Append(engine::DOAnchorPosX(*pin, halfWidth, cycleDuration).SetEase(Ease::Linear))
            .Append(engine::DOAnchorPosX(*pin, -halfWidth, cycleDuration).SetEase(Ease::Linear));
    }
    // The update callback captures this, so the sweep is bound to the behaviour's life.
    sweep.SetLoops(-1).OnUpdate([this] { FollowPin(); }).BindTo(Life());
    _pinSequence = sweep;
}

void MultiplierPalette::EndSelection() {
    _isPlaying = false;
    engine::Tweens::Kill(_pinSequence);
}

void MultiplierPalette::FollowPin() {
    MultiplierCell* candidate = NearestCellToPin();
    // Runs on every tween update; leaving here keeps the listener to real changes.
    if (candidate == _activeCell) return;
    SetActiveCell(candidate);
    if (_onSelectionChanged) _onSelectionChanged();
}

// The first of equally near cells wins.
MultiplierCell* MultiplierPalette::NearestCellToPin() const {
    // World positions make cells and pin comparable even under different parents.
    engine::Vec3 at = pin->transform().Position();
    MultiplierCell* nearest = nullptr;
    float best = 0;
    for (MultiplierCell* cell : cellList) {
        float distance = engine::Vec3::Distance(cell->transform().Position(), at);
        // The strict comparison keeps the earlier cell on a tie; !nearest accepts the first cell
        // whatever its distance.
        if (!nearest || distance < best) {
            nearest = cell;
            best = distance;
        }
    }
    return nearest;
}

void MultiplierPalette::SetActiveCell(MultiplierCell* cell) {
    // Dims all cells first, since lighting the new one last leaves exactly it lit.
    for (MultiplierCell* c : cellList) c->Deactivate();
    _activeCell = cell;
    _activeCell->Activate();
    multiplierIndicatorText->SetText("x" + std::to_string(_activeCell->Multiplier()));
}

}  // namespace codebase
