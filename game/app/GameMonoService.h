#pragma once
// Bases of the services that react to the game flow. Init subscribes the Handle... operations to
// the game manager's events, so a service only overrides the handlers it needs; handlers of one
// event run in service installation order.
#include <memory>

#include "codebase/container/BaseMonoService.h"
#include "codebase/container/BaseService.h"
#include "game/level/LevelData.h"

namespace game {

class BaseGameManager;
class PlayerInventory;

// A scene-object service that follows the game: new game, win, fail, pause, resume.
class GameMonoService : public codebase::BaseMonoService {
public:
    void Init(codebase::Container& container) override;

    virtual void HandleNewGame(std::shared_ptr<BaseLevel> level) { _level = std::move(level); }
    virtual void HandleWin() {}
    virtual void HandleFail() {}
    virtual void HandlePause() {}
    virtual void HandleResume() {}
    virtual void HandleAnimations() {}

protected:
    std::shared_ptr<BaseLevel> _level;  // the level last announced
    BaseGameManager* _gameManager = nullptr;
};

// The base of most of the game's services: adds the waves before and after a new game, the
// player inventory and the level counter as it was when the service started.
class MyGameMonoService : public GameMonoService {
public:
    void Init(codebase::Container& container) override;

    virtual void HandleBeforeNewGame(std::shared_ptr<BaseLevel> level);
    virtual void HandleAfterNewGame(std::shared_ptr<BaseLevel>) {}

    int LevelIndex() const { return _levelIndex; }
    PlayerInventory* MainInventory() const { return _mainInventory; }
    // The level of the onBeforeNewGame wave, as the game's Level (null if it is not one).
    const std::shared_ptr<Level>& CurrentLevel() const { return _currentLevel; }

private:
    PlayerInventory* _mainInventory = nullptr;
    int _levelIndex = 0;
    std::shared_ptr<Level> _currentLevel;
};

// The plain-service counterpart of GameMonoService. No service of the game derives from it.
class GameService : public codebase::BaseService {
public:
    void Init(codebase::Container& container) override;

    virtual void HandleNewGame(std::shared_ptr<BaseLevel> level) { _level = std::move(level); }
    virtual void HandleWin() {}
    virtual void HandleAnimations() {}

protected:
    std::shared_ptr<BaseLevel> _level;
    BaseGameManager* _gameManager = nullptr;
};

}  // namespace game
