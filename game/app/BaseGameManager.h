#pragma once
// Owns the life of one level: asks the level service for the next level, announces it, tracks
// whether it runs and whether it is paused, and ends it with a win or a fail. Pause requests are
// counted: onPause goes out with the first open request, onResume when the last one closes.
// Leaving a level always loads the scene again (ReloadScene), so a manager lives one level.
#include <memory>

#include "codebase/container/BaseService.h"
#include "engine/core/Event.h"
#include "game/level/BaseLevelService.h"
#include "game/level/LevelData.h"

namespace game {

class BaseGameManager : public codebase::BaseService {
public:
    // Class-wide: raised by ReloadScene. A new manager's Init drops the old scene's handlers.
    static inline engine::Event<> OnReload;
    engine::Event<std::shared_ptr<BaseLevel>> onNewGame;
    engine::Event<> onGameWon, onGameFail, onPause, onResume, onWinAnimations;

    BaseGameManager();
    ~BaseGameManager() override;

    const std::shared_ptr<BaseLevel>& Level() const { return _level; }
    bool IsPaused() const { return _paused; }
    int PauseRequestCount() const { return _pauseRequestCount; }

    void Init(codebase::Container& container) override;
    virtual void NewGame();
    virtual void Win();
    virtual void Fail();
    virtual void Pause();
    // A Resume without an open request raises onResume again.
    virtual void Resume();
    virtual void WinAnimations() { onWinAnimations.Raise(); }

    // OnReload, then every tween is cleared, then the active scene loads again at the end of
    // the frame.
    static void ReloadScene();

protected:
    codebase::Dependency<BaseLevelService> _levelService{this};
    std::shared_ptr<BaseLevel> _level;
    bool _running = false;
    bool _paused = false;
    int _pauseRequestCount = 0;
};

}  // namespace game
