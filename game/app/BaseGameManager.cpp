/*
 * Takes a level from its start to one win or fail and raises an event at each change. NewGame sets
 * _running; Win and Fail do nothing without it and clear it, so a level ends once.
 */
#include "game/app/BaseGameManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/level/BaseLevelService.h"

namespace game {

BaseGameManager::BaseGameManager() = default;
BaseGameManager::~BaseGameManager() = default;

void BaseGameManager::Init(codebase::Container& container) {
    OnReload.Clear();
    _pauseRequestCount = 0;
    BaseService::Init(container);
}

void BaseGameManager::NewGame() {
    _level = _levelService->GetNext();
    onNewGame.Raise(_level);
    _running = true;
}

void BaseGameManager::Win() {
    if (!_running) return;
    // Listeners of onGameWon already find the game paused.
    Pause();
    _running = false;
    onGameWon.Raise();
}

void BaseGameManager::Fail() {
    if (!_running) return;
    Pause();
    _running = false;
    onGameFail.Raise();
}

void BaseGameManager::Pause() {
    _paused = true;
    if (++_pauseRequestCount == 1) onPause.Raise();
}

void BaseGameManager::Resume() {
    // With two requests open, the first Resume leaves 1 and returns; the second reaches 0 and
    // raises onResume.
    _pauseRequestCount = std::max(_pauseRequestCount - 1, 0);
    if (_pauseRequestCount != 0) return;
    _paused = false;
    onResume.Raise();
}

void BaseGameManager::ReloadScene() {
    OnReload.Raise();
    engine::Tweens::Clear();
    engine::SceneManager::ReloadActive();
}

}  // namespace game
