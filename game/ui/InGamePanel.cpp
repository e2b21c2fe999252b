/*
 * Sets up the in-game screen for each new game and turns drops, action ends and the countdown into
 * fails. Init subscribes to the game manager, the drag controller and the timer; HandleNewGame
 * then takes the current level and prepares its caption, buttons and limits. During play a drop
 * marks an action as under way and its end clears the mark, and the time-up fail is held back in
 * between. The boss panels pause the game when they open and resume it when the player goes on
 * playing.
 */
#include "game/ui/InGamePanel.h"

#include <string>

#include "codebase/container/ServiceLocator.h"
#include "codebase/remote/QuibRC.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/GameManager.h"
#include "game/app/QuibAnalytics.h"
#include "game/goals/MoveCounter.h"
#include "game/goals/Timer2.h"
#include "game/level/PlayerInventory.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"

namespace game {

using codebase::TweenExtensions::FadeIn;
using codebase::TweenExtensions::FadeOut;

int InGamePanel::LastPlayedLevel() const {
    return _inventory->GetAmount<LastPlayedLevelItem>();
}

void InGamePanel::SetLastPlayedLevel(int levelIndex) {
    _inventory->SetAmount<LastPlayedLevelItem>(levelIndex);
}

void InGamePanel::Init(codebase::ServiceLocator* locator) {
    // The countdown is not required here, so code that uses it tests for null first.
    engine::Check(levelText && moveCounter && bossLevelStartPanel && bossLevelQuitPanel &&
                      retryButton && settingsButton && quitBossLevelButton &&
                      bossLevelStartNoThanksButton,
                  "InGamePanel is missing one of its scene elements");
    codebase::QuibRC::Find(*this);
    _locator = locator;
    _inventory = locator->Resolve<PlayerInventory>();
    _gameManager = locator->Resolve<GameManager>();
    _gameManager->onNewGame.Add(Life(),
                                [this](std::shared_ptr<BaseLevel> level) { HandleNewGame(level); });
    _boardController = locator->Resolve<HexTileBoardController>();
    _dragController = locator->Resolve<HexTileDragController>();
    if (_dragController)
        _dragController->OnPlaced.Add(Life(),
                                      [this](std::vector<HexTileBase*>) { OnDropCompleted(); });
    _gameManager->OnFirstAction.Add(Life(), [this] { StartCountdown(); });
    // Pause and resume reach the timer only after the first drag. Before that it is already held
    // by HandleCountdown, and closing a panel such as the boss offer must not set it running.
    _gameManager->onPause.Add(Life(), [this] {
        if (Timer2* timer = Countdown(); timer && _countdownStarted) timer->Pause();
    });
    _gameManager->onResume.Add(Life(), [this] {
        if (Timer2* timer = Countdown(); timer && _countdownStarted && !timer->IsCompleted())
            timer->Resume();
    });
    if (countdown) countdown->OnTimerEnded.Add(Life(), [this] { OnCountdownEnded(); });
}

// Gives null both when the level has no time limit and when the scene has no countdown, so callers
// need a single test.
Timer2* InGamePanel::Countdown() const {
    return _level && _level->IsTimerOn() ? countdown : nullptr;
}

// An empty result means the level has no move limit, which is different from 0, where the moves
// are used up.
std::optional<int> InGamePanel::RemainingMoves() const {
    if (!_level || !_level->IsMovesOn()) return std::nullopt;
    return moveCounter->RemainingMoves();
}

std::optional<float> InGamePanel::RemainingSeconds() const {
    Timer2* timer = Countdown();
    if (!timer) return std::nullopt;
    return timer->Cooldown();
}

void InGamePanel::HandleNewGame(std::shared_ptr<BaseLevel>) {
    // The level is taken from the game manager and not from the argument, because this class needs
    // the game's own level type with its limits and boss flag.
    _level = _gameManager->CurrentLevel();
    engine::Check(_level != nullptr, "InGamePanel: the new game has no level of the game");
    bool boss = _level->IsBossLevel;
    // The stored index counts from 0 and the caption from 1, so index 4 reads "LEVEL 5".
    levelText->SetText((boss ? "BOSS LEVEL " : "LEVEL ") + std::to_string(_level->Index + 1));
    // Accepting a boss level stores its index, so a reload of the same level starts without the
    // offer.
    if (boss && LastPlayedLevel() != _gameManager->LevelIndex()) OfferBossLevel();
    retryButton->gameObject().SetActive(!boss);
    settingsButton->gameObject().SetActive(!boss);
    quitBossLevelButton->gameObject().SetActive(boss);
    HandleMoveCounter();
    HandleCountdown();
    // After the win test, which the task service subscribed in the wave before this one.
    if (_boardController)
        _boardController->OnPlayerActionEnded.Add(Life(), [this] { OnActionEnded(); });
}

// The game waits paused until the player accepts or declines; the decline button grows in
// late, so a tap meant for the board does not decline by accident.
void InGamePanel::OfferBossLevel() {
    _gameManager->Pause();
    FadeIn(*bossLevelStartPanel, PanelFadeSeconds);
    engine::Transform& noThanks = bossLevelStartNoThanksButton->transform();
    // Ends earlier tweens on the button before its scale is set to zero, so none of them makes it
    // grow early. With the default delay of 1 second and half a second of growth it reaches full
    // size after 1.5 seconds.
    engine::Tweens::KillByTarget(&noThanks.gameObject());
    noThanks.SetLocalScale(engine::Vec3::Zero());
    engine::DOScale(noThanks, 1.0f, 0.5f).SetDelay(_bossLevelNoThanksDelay);
}

void InGamePanel::RetryClicked() {
    BaseGameManager::ReloadScene();
    QuibAnalytics::LogLevelRestart();
}

// Resume answers the pause sent by OfferBossLevel; leaving it out would keep the game paused.
void InGamePanel::PlayBossLevelClicked() {
    _gameManager->Resume();
    FadeOut(*bossLevelStartPanel, PanelFadeSeconds);
    SetLastPlayedLevel(_gameManager->LevelIndex());
}

void InGamePanel::SkipBossLevelClicked() {
    MarkBossLevelDoneAndReload();
}

void InGamePanel::QuitBossLevelClicked() {
    MarkBossLevelDoneAndReload();
}

// Skip and quit share this path. The index goes into the inventory before the reload is asked for.
void InGamePanel::MarkBossLevelDoneAndReload() {
    _inventory->SetAmount<LastBossLevelItem>(_gameManager->LevelIndex());
    BaseGameManager::ReloadScene();
}

void InGamePanel::OpenBossQuitPanelClicked() {
    FadeIn(*bossLevelQuitPanel, PanelFadeSeconds);
    _gameManager->Pause();
}

// A fade of 0 seconds removes the confirmation at once, so it does not cover the board when play
// resumes.
void InGamePanel::CloseBossQuitPanelClicked() {
    FadeOut(*bossLevelQuitPanel, 0);
    _gameManager->Resume();
}

void InGamePanel::HandleMoveCounter() {
    // Hidden first, so a counter shown for an earlier level does not stay on a level without a
    // move limit.
    moveCounter->gameObject().SetActive(false);
    if (!_level->IsMovesOn()) return;
    moveCounter->gameObject().SetActive(true);
    moveCounter->Init(_locator, _level->MoveCount());
    // The delayed call ends with this panel, but the counter is another object and could go
    // sooner. It is therefore held by a reference and tested again in each callback. The label
    // update starts after 0.5 seconds and is given 0.5 seconds; the punch follows when it reports
    // back.
    engine::Ref<MoveCounter> counter = moveCounter;
    engine::Tweens::DelayedCall(0.5f, [counter] {
        if (!counter) return;
        counter->UpdateLabel(0.5f, [counter] {
            if (counter)
                engine::DOPunchScale(counter->transform(), engine::Vec3::One() * 0.2f, 0.2f);
        });
    }).BindTo(Life());
}

// The countdown shows the level's whole time and waits for the first drag.
void InGamePanel::HandleCountdown() {
    // Both flags are cleared before the early returns, so a time-up left waiting from the last
    // level cannot fail this one.
    _countdownStarted = false;
    _timeUpAtActionEnd = false;
    if (!countdown) return;
    countdown->gameObject().SetActive(false);
    if (!_level->IsTimerOn()) return;
    countdown->gameObject().SetActive(true);
    countdown->InitLevelCountdown(TimerDisplayMode::Colon);
    countdown->StartTimer(_level->Time());
    // The timer is started so that it holds the full time, then paused at once so that none of it
    // is used before the first drag.
    countdown->Pause();
}

void InGamePanel::StartCountdown() {
    Timer2* timer = Countdown();
    if (!timer || _countdownStarted) return;
    _countdownStarted = true;
    // If the first action comes while the game is paused, only the flag is set; the onResume
    // handler then sees it and starts the timer.
    if (!_gameManager->IsPaused()) timer->Resume();
}

void InGamePanel::OnDropCompleted() {
    _actionUnderWay = true;
    if (_level && _level->IsMovesOn()) moveCounter->OnAction();
}

// The out-of-moves test waits until here, so the last move can still finish the level. A time-up
// that was held back comes after it.
void InGamePanel::OnActionEnded() {
    _actionUnderWay = false;
    if (_level->IsMovesOn()) moveCounter->CheckFail();
    if (_timeUpAtActionEnd) {
        _timeUpAtActionEnd = false;
        TimeIsUp();
    }
}

// A stack in the hand goes home; an action under way plays out first, so its claims still count.
void InGamePanel::OnCountdownEnded() {
    if (_dragController) _dragController->ReturnDragged();
    if (_actionUnderWay) {
        _timeUpAtActionEnd = true;
        return;
    }
    TimeIsUp();
}

// The type is set before Fail because the fail panel reads it to choose what to show.
void InGamePanel::TimeIsUp() {
    _gameManager->SetFailType(FailTypes::TimeUp);
    _gameManager->Fail();
}

}  // namespace game
