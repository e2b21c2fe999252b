#pragma once
// The screen furniture around the board during play: the level caption, the retry and settings
// buttons, and on a boss level the quit button with its confirmation and the panel that offers
// the boss level before it starts. Initialised by UIService; its button actions are bound by
// the scene content.
#include <memory>

#include "codebase/remote/RemoteAttribute.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/level/LevelData.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class GameManager;
class MoveCounter;
class PlayerInventory;

class InGamePanel final : public engine::Behaviour, public codebase::RemoteOwner {
public:
    static constexpr float PanelFadeSeconds = 0.5f;

    // Scene settings.
    engine::Text* levelText = nullptr;
    MoveCounter* moveCounter = nullptr;  // hidden: the game does not drive a move limit
    engine::CanvasGroup* bossLevelStartPanel = nullptr;
    engine::CanvasGroup* bossLevelQuitPanel = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* quitBossLevelButton = nullptr;
    engine::Button* bossLevelStartNoThanksButton = nullptr;

    MoveCounter* GetMoveCounter() const { return moveCounter; }
    // The stored level index at which the player last accepted a boss level.
    int LastPlayedLevel() const;
    void SetLastPlayedLevel(int levelIndex);

    // Remote values, the services it talks to, and the new-game subscription.
    void Init(codebase::ServiceLocator* locator);
    void HandleNewGame(std::shared_ptr<BaseLevel> level);

    // Button actions.
    void RetryClicked();
    void PlayBossLevelClicked();
    void SkipBossLevelClicked();
    void QuitBossLevelClicked();
    void OpenBossQuitPanelClicked();
    void CloseBossQuitPanelClicked();

private:
    void OfferBossLevel();
    void MarkBossLevelDoneAndReload();
    // Kept for levels that drive their move limit or countdown; nothing in the game calls them.
    void HandleMoveCounter();
    void TimeIsUp();

    REMOTE(float, _bossLevelNoThanksDelay, 1.0f);
    codebase::ServiceLocator* _locator = nullptr;
    PlayerInventory* _inventory = nullptr;
    GameManager* _gameManager = nullptr;
    std::shared_ptr<Level> _level;
};

}  // namespace game
