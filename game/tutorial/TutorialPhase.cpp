/*
 * Describes one waiting step of a tutorial and relays a game event as the phase's own end event.
 * The setters only record data and flags, which BaseTutorialService::StartPhase reads when the
 * phase becomes current, so they must be called before then.
 */
#include "game/tutorial/TutorialPhase.h"

namespace game {

TutorialPhase::TutorialPhase(engine::Event<>& endPhaseCallback, std::function<void()> onStart,
                             std::function<void()> onEnd)
    : OnStart(std::move(onStart)), OnComplete(std::move(onEnd)) {
    // The handler captures this, so it is tied to _life and goes when the phase does.
    endPhaseCallback.Add(_life, [this] { EndPhaseCallback.Raise(); });
}

void TutorialPhase::SetText(std::string text, bool keepTextWhenPhaseEnds) {
    Text = std::move(text);
    IsTextOn = true;
    KeepTextWhenPhaseEnds = keepTextWhenPhaseEnds;
}

// The path must hold at least one point, because TutoHand::SetTarget checks for it when the phase
// starts.
void TutorialPhase::SetHandPath(std::vector<engine::Vec3> handPath,
                                PositionSpace handPathPositionSpace, bool hideHandOnTouch) {
    HandPath = std::move(handPath);
    HandPathPositionSpace = handPathPositionSpace;
    IsHandOn = true;
    HideHandOnTouch = hideHandOnTouch;
}

void TutorialPhase::SetDurations(float fadeDuration, float scaleDuration, float moveDuration) {
    HandFadeDuration = fadeDuration;
    HandScaleDuration = scaleDuration;
    HandMoveDuration = moveDuration;
    // Without the flag, StartPhase ignores the three values and uses the hand's defaults.
    IsHandDurationsChanged = true;
}

void TutorialPhase::AddArrow(engine::Vec3 position, float rotation, bool playJumpAnim) {
    ArrowData.push_back({position, rotation, playJumpAnim});
}

}  // namespace game
