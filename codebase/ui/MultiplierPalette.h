#pragma once
// The multiplier roulette: a pin sweeps back and forth across a bar of cells, and the cell
// nearest the pin is the active one. The win panel stops it when a claim is pressed and pays
// the active cell's multiplier.
#include <functional>
#include <vector>

#include "codebase/ui/MultiplierCell.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace codebase {

// Linear: even sweeps. Accelerated: quick through the middle, slow near the ends.
enum class MultiplierPaletteMode { Linear = 0, Accelerated = 1 };

class MultiplierPalette final : public engine::Behaviour {
public:
    // Scene settings.
    std::vector<MultiplierCell*> cellList;  // in display order
    engine::RectTransform* paletteRect = nullptr;
    engine::RectTransform* pin = nullptr;
    engine::Text* multiplierIndicatorText = nullptr;

    MultiplierCell* ActiveCell() const { return _activeCell; }
    int ActiveMultiplier() const { return _activeCell ? _activeCell->Multiplier() : 1; }
    bool IsPlaying() const { return _isPlaying; }

    // Labels every cell and dims them all.
    void Init();
    // Lights the first cell and sweeps the pin for ever, from the left end, a full cycle (there
    // and back) taking two `cycleDuration`s. `onSelectionChanged` runs now and at every change.
    void StartSelection(float cycleDuration, MultiplierPaletteMode mode,
                        std::function<void()> onSelectionChanged);
    // Stops the pin; the active cell stays.
    void EndSelection();

private:
    void BuildSweep(float cycleDuration, MultiplierPaletteMode mode, float halfWidth);
    void FollowPin();
    MultiplierCell* NearestCellToPin() const;
    void SetActiveCell(MultiplierCell* cell);

    bool _isPlaying = false;
    engine::TweenHandle _pinSequence;
    MultiplierCell* _activeCell = nullptr;
    std::function<void()> _onSelectionChanged;
};

}  // namespace codebase
