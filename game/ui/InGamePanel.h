#pragma once
// The screen furniture around the board during play: the level caption, the retry and settings
// buttons, and on a boss level the quit button with its confirmation and the panel that offers
// the boss level before it starts. Initialised by UIService; its button actions are bound by
// the scene content.
//
// It also drives the level's limits. A level with a move allowance shows the move counter: every
// completed drop uses a move, and when an action ends with none left and the level not won, it
// fails out of moves. A level with a time limit shows the countdown: it starts with the first
// drag, stops while the game is paused, and at zero the level fails as time up; when the time
// runs out during an action the fail waits for that action's end, so a last claim still wins.
#include <memory>
#include <optional>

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
class HexTileBoardController;
class HexTileDragController;
class MoveCounter;
class PlayerInventory;
class Timer2;

class InGamePanel final : public engine::Behaviour, public codebase::RemoteOwner {
public:
    static constexpr float PanelFadeSeconds = 0.5f;

    // Scene settings.
    engine::Text* levelText = nullptr;
    MoveCounter* moveCounter = nullptr;  // shown on a level with a move allowance
    Timer2* countdown = nullptr;         // shown on a level with a time limit
    engine::CanvasGroup* bossLevelStartPanel = nullptr;
    engine::CanvasGroup* bossLevelQuitPanel = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* quitBossLevelButton = nullptr;
    engine::Button* bossLevelStartNoThanksButton = nullptr;

    MoveCounter* GetMoveCounter() const { return moveCounter; }
    // The level's countdown, or null on a level without a time limit.
    Timer2* Countdown() const;
    // Moves left, or none on a level without a move allowance.
    std::optional<int> RemainingMoves() const;
    // Seconds left on the countdown (all of them before the first drag), or none on a level
    // without a time limit.
    std::optional<float> RemainingSeconds() const;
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
    void HandleMoveCounter();
    void HandleCountdown();
    void StartCountdown();
    void OnDropCompleted();
    void OnActionEnded();
    void OnCountdownEnded();
    void TimeIsUp();

    REMOTE(float, _bossLevelNoThanksDelay, 1.0f);
    codebase::ServiceLocator* _locator = nullptr;
    PlayerInventory* _inventory = nullptr;
    GameManager* _gameManager = nullptr;
    HexTileBoardController* _boardController = nullptr;
    HexTileDragController* _dragController = nullptr;
    std::shared_ptr<Level> _level;
    bool _countdownStarted = false;   // the first drag has been made
    bool _actionUnderWay = false;     // from a completed drop to the end of its action
    bool _timeUpAtActionEnd = false;  // the countdown ran out during an action
};

}  // namespace game
