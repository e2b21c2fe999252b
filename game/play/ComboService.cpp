/*
 * Counts the claims finished within one player action and pops a label once the threshold is
 * reached. The board controller's events drive it: an action's start resets the count, each
 * finished claim raises it and may replay the label, and the action's end stops the counting.
 */
#include "game/play/ComboService.h"

#include <string>

#include "engine/tween/TransformTweens.h"

namespace game {

void ComboService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    engine::Check(comboText != nullptr, "ComboService: the scene gives no combo label");
    engine::Check(!colors.empty(), "ComboService: the scene gives no combo colours");
    engine::Check(_boardController.Get() != nullptr, "ComboService: there is no board controller");
    comboText->transform().SetLocalScale(engine::Vec3::Zero());
    _boardController->OnPlayerActionStarted.Add(this, &ComboService::StartCounting);
    _boardController->OnClaimAnimComplete.Add(this, &ComboService::OnClaim);
    _boardController->OnPlayerActionEnded.Add(this, &ComboService::EndCounting);
}

// Only the subscriptions go: a label already popping plays on, and the count and the counting flag
// keep their last values.
void ComboService::HandleWin() {
    MyGameMonoService::HandleWin();
    _boardController->OnPlayerActionStarted.Remove(this, &ComboService::StartCounting);
    _boardController->OnClaimAnimComplete.Remove(this, &ComboService::OnClaim);
    _boardController->OnPlayerActionEnded.Remove(this, &ComboService::EndCounting);
}

void ComboService::StartCounting() {
    _comboCount = 0;
    _isCounting = true;
    textValue = 0;
}

void ComboService::OnClaim(HexTileBase*, int, int) {
    if (!_isCounting) return;
    _comboCount += 1;
    if (_comboCount >= _comboThreshold) PlayComboText();
}

// The count stays readable until the next action starts, and a label still showing finishes its
// animation.
void ComboService::EndCounting() {
    _isCounting = false;
}

// Every claim restarts the pop from the scale shown now, so the label stays up while claims
// follow each other within a second; the number counts on from the one shown.
void ComboService::PlayComboText() {
    // The old sequence is killed first, or two would drive the same scale. The label swells to
    // 1.25 by 0.1 s, settles at 1 by 0.3 s, holds until 1 s and is gone at 1.5 s.
    engine::Transform& label = comboText->transform();
    engine::Tweens::Kill(_comboSequence);
    _comboSequence = engine::Tweens::NewSequence()
                         .Insert(0, engine::DOScale(label, 1.25f, 0.1f))
                         .Insert(0.2f, engine::DOScale(label, 1.0f, 0.1f))
                         .Insert(1.0f, engine::DOScale(label, 0.0f, 0.5f))
                         .BindTo(comboText->Life());

    // The label shows one less than the claims, so two claims read "Combo x1". OnClaim raises the
    // count before calling here, so this is at least 0 and the colour index stays in range.
    int end = _comboCount - 1;
    engine::Color color = colors[static_cast<size_t>(end) % colors.size()];
    engine::Tweens::Kill(_textTween);
    _textTween = engine::Tweens::FromTo(
                     [this, color](int v) {
                         textValue = v;
                         comboText->SetColor(color);
                         comboText->SetText("Combo x" + std::to_string(v));
                     },
                     textValue, end, 0.5f)
                     .BindTo(comboText->Life());
}

}  // namespace game
