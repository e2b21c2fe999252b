#pragma once
// The game's manager of one level: the three waves of a new game (before, during, after), the
// level counter on a win, the boss-level markers, and the analytics of level start and end.
#include "codebase/container/Dependency.h"
#include "game/app/BaseGameManager.h"
#include "game/app/FailTypes.h"
#include "game/level/PlayerInventory.h"

namespace game {

class GameManager final : public BaseGameManager {
public:
    engine::Event<std::shared_ptr<BaseLevel>> onBeforeNewGame, onAfterNewGame;
    engine::Event<> OnFirstAction;  // the first drag of the level

    GameManager();
    ~GameManager() override;

    bool IsPlaying() const { return _running; }
    void SetIsPlaying(bool playing) { _running = playing; }
    // Regular levels won: the zero-based index of the next regular level. Stored at once.
    int LevelIndex() const;
    void SetLevelIndex(int index);
    // The level as the game's Level, or null.
    std::shared_ptr<game::Level> CurrentLevel() const;
    FailTypes FailType = FailTypes::TimeUp;
    void SetFailType(FailTypes type) { FailType = type; }

    void NewGame() override;
    void Win() override;
    void Fail() override;
    // Continues a failed level: no open pause request, running, and onResume.
    void ReturnToGame();

private:
    void OnAction();

    codebase::Dependency<PlayerInventory> _inventory{this};
    REMOTE_STATIC(float, _eventDelayTime, 0.5f);
    bool _isFirstActionOccured = false;
    engine::HandlerId _onActionHandler = 0;
};

}  // namespace game
