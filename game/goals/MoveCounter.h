#pragma once
// The in-game panel's move display: the moves left of the level's allowance, shown at once or
// counted up from 0. Using the last move sends the game a pause request; CheckFail fails the
// level (OutOfMoves) one frame after it finds no move left. The in-game panel drives it.
#include <functional>

#include "codebase/remote/RemoteAttribute.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class GameManager;

class MoveCounter : public engine::Behaviour, public codebase::RemoteOwner {
public:
    static constexpr float LabelPunch = 0.2f;          // scale added on every axis
    static constexpr float LabelPunchDuration = 0.2f;  // seconds

    // Scene setting.
    engine::Text* moveCountText = nullptr;

    int MoveCount() const { return _moveCount; }
    int RemainingMoves() const { return _targetMoveCount - _moveCount; }

    // Applies the remote values, keeps the locator, allows `moveCount` moves and shows them.
    void Init(codebase::ServiceLocator* locator, int moveCount);
    // One move used.
    void OnAction();
    void CheckFail();
    void AddMove(int amount);
    // Stops a running count-up (which then shows the moves left). With `duration` 0 shows the
    // moves left and calls `onComplete`; otherwise counts from 0 up to them over `duration`,
    // showing every value on the way, and calls `onComplete` at the end.
    void UpdateLabel(float duration, std::function<void()> onComplete);

private:
    // The text shows `value`, and its scale is punched (a punch still running is finished).
    void ShowValue(int value);
    GameManager& Manager() const;

    codebase::ServiceLocator* _locator = nullptr;
    int _moveCount = 0;
    int _targetMoveCount = 0;
    engine::TweenHandle _labelTween;
};

}  // namespace game
