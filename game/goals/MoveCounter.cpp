/*
 * Counts the moves used against the level's allowance and keeps the label on the difference. Init
 * must run first: it stores the locator through which OnAction and CheckFail reach the game
 * manager. A change to either number is followed by UpdateLabel with duration 0, and every value
 * reaches the text through ShowValue, which also punches it.
 */
#include "game/goals/MoveCounter.h"

#include "codebase/container/ServiceLocator.h"
#include "codebase/remote/QuibRC.h"
#include "codebase/scheduling/Invoker.h"
#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/GameManager.h"

namespace game {

void MoveCounter::Init(codebase::ServiceLocator* locator, int moveCount) {
    codebase::QuibRC::Find(*this);
    _locator = locator;
    _targetMoveCount = moveCount;
    UpdateLabel(0, {});
}

void MoveCounter::OnAction() {
    ++_moveCount;
    UpdateLabel(0, {});
    // With 20 moves allowed, the 20th action reaches 20 >= 20 and pauses; the label already reads
    // 0 by then.
    if (_moveCount >= _targetMoveCount) Manager().Pause();
}

void MoveCounter::CheckFail() {
    if (_moveCount < _targetMoveCount) return;
    codebase::Invoker::InvokeAfterFrame(
        [this] {
            // The type is set first, so it is in place when Fail runs.
            Manager().SetFailType(FailTypes::OutOfMoves);
            Manager().Fail();
        },
        1, this);
}

void MoveCounter::AddMove(int amount) {
    _targetMoveCount += amount;
    UpdateLabel(0, {});
}

void MoveCounter::UpdateLabel(float duration, std::function<void()> onComplete) {
    if (engine::Tweens::IsActive(_labelTween)) {
        engine::Tweens::Kill(_labelTween);
        ShowValue(RemainingMoves());
    }
    if (duration <= 0) {
        ShowValue(RemainingMoves());
        if (onComplete) onComplete();
        return;
    }
    // The last number shown, shared with the setter across its calls. Without it each frame that
    // repeats a number would punch the text again; -1 lets the opening 0 through.
    auto shown = std::make_shared<int>(-1);
    _labelTween = engine::Tweens::FromTo(
                      [this, shown](int value) {
                          if (value == *shown) return;
                          *shown = value;
                          ShowValue(value);
                      },
                      0, RemainingMoves(), duration)
                      .BindTo(Life())
                      .OnComplete([this, onComplete = std::move(onComplete)] {
                          ShowValue(RemainingMoves());
                          if (onComplete) onComplete();
                      });
}

void MoveCounter::ShowValue(int value) {
    engine::Check(moveCountText != nullptr, "MoveCounter: the counter has no text");
    moveCountText->SetText(std::to_string(value));
    engine::Tweens::CompleteByTarget(&moveCountText->gameObject());
    engine::DOPunchScale(moveCountText->transform(), engine::Vec3::One() * LabelPunch,
                         LabelPunchDuration, 10, 1);
}

GameManager& MoveCounter::Manager() const {
    engine::Check(_locator != nullptr, "MoveCounter: Init was not called");
    auto* manager = _locator->Resolve<GameManager>();
    engine::Check(manager != nullptr, "MoveCounter: there is no game manager");
    return *manager;
}

}  // namespace game
