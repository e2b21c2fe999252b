#include "game/app/GameManager.h"

#include "codebase/container/ServiceLocator.h"
#include "codebase/ui/Haptic.h"
#include "engine/storage/Prefs.h"
#include "game/app/QuibAnalytics.h"
#include "game/level/BaseLevelService.h"
#include "game/level/PlayerInventory.h"
#include "game/play/HexTileDragController.h"

namespace game {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

int GameManager::LevelIndex() const { return _inventory->GetAmount<LevelItem>(); }

void GameManager::SetLevelIndex(int index) { _inventory->SetAmount<LevelItem>(index); }

std::shared_ptr<game::Level> GameManager::CurrentLevel() const {
    return std::dynamic_pointer_cast<game::Level>(_level);
}

void GameManager::NewGame() {
    _level = _levelService->GetNext();
    onBeforeNewGame.Raise(_level);
    onNewGame.Raise(_level);
    _running = true;
    onAfterNewGame.Raise(_level);
    if (auto* drag = Locator()->Resolve<HexTileDragController>())
        _onActionHandler = drag->OnDragStart.Add(Life(), [this] { OnAction(); });
}

void GameManager::OnAction() {
    if (_isFirstActionOccured) return;
    _isFirstActionOccured = true;
    auto level = CurrentLevel();
    engine::Check(level != nullptr, "the first action needs a level of the game");
    if (!level->IsBossLevel) QuibAnalytics::LogLevelStart(level->Index + 1, _eventDelayTime);
    if (auto* drag = Locator()->Resolve<HexTileDragController>()) drag->OnDragStart.Remove(_onActionHandler);
    OnFirstAction.Raise();
}

void GameManager::Win() {
    if (!_running) return;
    auto level = CurrentLevel();
    engine::Check(level != nullptr, "a win needs a level of the game");
    // Everything a win stores lands in one transaction: the counter, the deleted save and what
    // the win's listeners write (quest progress and its prize). A process killed during the win
    // finds either the level still to win, with its save, or the next level without one.
    engine::CurrentPrefs().Batch([&](engine::Prefs&) {
        if (level->IsBossLevel)
            _inventory->SetAmount<LastBossLevelItem>(LevelIndex());
        else
            SetLevelIndex(LevelIndex() + 1);
        Pause();
        _running = false;
        onGameWon.Raise();
    });
    // The analytics queue has a connection of its own, which would wait on the transaction.
    if (level->IsBossLevel)
        QuibAnalytics::LogCustom("boss_level_" + std::to_string(level->Index + 1) + "_completed");
    else
        QuibAnalytics::LogLevelEnd(level->Index + 1, _eventDelayTime);
    codebase::Haptic::Win();
}

void GameManager::Fail() {
    if (!_running) return;
    auto level = CurrentLevel();
    engine::Check(level != nullptr, "a fail needs a level of the game");
    Pause();
    _running = false;
    onGameFail.Raise();
    if (level->IsBossLevel)
        QuibAnalytics::LogCustom("boss_level_" + std::to_string(level->Index + 1) + "_failed");
    else
        QuibAnalytics::LogLevelFail();
}

void GameManager::ReturnToGame() {
    _pauseRequestCount = 0;
    _running = true;
    Resume();
}

}  // namespace game
