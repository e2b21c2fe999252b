/*
 * Connects the game manager's events to virtual handlers, so a subclass answers an event by
 * overriding and does no subscribing itself. Every Init runs its base's Init first, then resolves
 * the manager and adds lambdas tied to Life(). The wider base also listens to the waves around a
 * new game and takes the level from the earlier one.
 */
#include "game/app/GameMonoService.h"

#include "codebase/container/ServiceLocator.h"
#include "game/app/GameManager.h"
#include "game/level/BaseLevelService.h"
#include "game/level/PlayerInventory.h"

namespace game {

void GameMonoService::Init(codebase::Container& container) {
    BaseMonoService::Init(container);
    _gameManager = Locator()->Resolve<BaseGameManager>();
    _gameManager->onNewGame.Add(Life(), [this](std::shared_ptr<BaseLevel> l) { HandleNewGame(l); });
    _gameManager->onGameWon.Add(Life(), [this] { HandleWin(); });
    _gameManager->onGameFail.Add(Life(), [this] { HandleFail(); });
    _gameManager->onPause.Add(Life(), [this] { HandlePause(); });
    _gameManager->onResume.Add(Life(), [this] { HandleResume(); });
    _gameManager->onWinAnimations.Add(Life(), [this] { HandleAnimations(); });
}

void MyGameMonoService::Init(codebase::Container& container) {
    GameMonoService::Init(container);
    _mainInventory = Locator()->Resolve<PlayerInventory>();
    _levelIndex = _mainInventory->GetAmount<LevelItem>();
    // Resolved again by the derived type, because onBeforeNewGame and onAfterNewGame are declared
    // in GameManager and _gameManager is only a BaseGameManager pointer.
    auto* manager = Locator()->Resolve<GameManager>();
    manager->onBeforeNewGame.Add(Life(),
                                 [this](std::shared_ptr<BaseLevel> l) { HandleBeforeNewGame(l); });
    manager->onAfterNewGame.Add(Life(),
                                [this](std::shared_ptr<BaseLevel> l) { HandleAfterNewGame(l); });
}

void MyGameMonoService::HandleBeforeNewGame(std::shared_ptr<BaseLevel> level) {
    // An override has to call this one, or CurrentLevel() stays on the previous level.
    _level = level;
    _currentLevel = std::dynamic_pointer_cast<Level>(level);
}

void GameService::Init(codebase::Container& container) {
    BaseService::Init(container);
    _gameManager = Locator()->Resolve<BaseGameManager>();
    _gameManager->onNewGame.Add(Life(), [this](std::shared_ptr<BaseLevel> l) { HandleNewGame(l); });
    _gameManager->onGameWon.Add(Life(), [this] { HandleWin(); });
    _gameManager->onWinAnimations.Add(Life(), [this] { HandleAnimations(); });
}

}  // namespace game
