/*
 * Turns the game manager's fail type into a panel and carries out the player's choice on it.
 * HandleNewGame keeps the level; OpenPanel then reads the fail type, the coin balance and the
 * countdown to set up pictures, prices and buttons. A continue applies its help, takes the price
 * and goes through ClosePanel, while retry and skip are handed to the in-game panel. Init has to
 * run first, since the other methods work on the services it resolves.
 */
#include "game/ui/FailPanel.h"

#include <string>

#include "codebase/container/ServiceLocator.h"
#include "codebase/remote/QuibRC.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/core/Input.h"
#include "engine/tween/UiTweens.h"
#include "game/app/GameManager.h"
#include "game/board/GridService.h"
#include "game/goals/MoveCounter.h"
#include "game/goals/TaskService.h"
#include "game/goals/Timer2.h"
#include "game/level/PlayerInventory.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/InterfaceCopy.h"
#include "game/ui/PopUpService.h"

namespace game {

using codebase::TweenExtensions::FadeIn;
using codebase::TweenExtensions::FadeOut;

void FailPanel::Init(codebase::ServiceLocator* locator) {
    engine::Check(failCanvas && taskPanelPoint && timeUpFail && outOfMovesFail && outOfSpaceFail &&
                      skipLevelButton && addMoveButton && addTimeButton && playOnButton &&
                      retryButton && addMoveCostText && inGamePanel,
                  "FailPanel is missing one of its scene elements");
    codebase::QuibRC::Find(*this);
    _locator = locator;
    _gameManager = locator->Resolve<GameManager>();
    _inventory = locator->Resolve<PlayerInventory>();
    // A panel set in the scene wins and the task service's panel is the fallback. With neither,
    // taskPanel stays null and CopyTaskPanel makes no copy.
    if (!taskPanel)
        if (auto* tasks = locator->Resolve<TaskService>(); tasks && tasks->TaskPanel())
            taskPanel = &tasks->TaskPanel()->gameObject();
    _gameManager->onNewGame.Add(Life(),
                                [this](std::shared_ptr<BaseLevel> level) { HandleNewGame(level); });
    failCanvas->gameObject().SetActive(false);
}

void FailPanel::HandleNewGame(std::shared_ptr<BaseLevel> level) {
    _level = std::move(level);
}

// The kept level is the base type, so the boss flag is reached by a cast. No level yet, or one of
// another type, counts as a regular level.
bool FailPanel::IsBossLevel() const {
    auto level = std::dynamic_pointer_cast<Level>(_level);
    return level && level->IsBossLevel;
}

// A balance equal to the price is enough: with the default cost of 50, 50 coins pass and 49 do
// not.
bool FailPanel::CanPayPlayOn() const {
    return _inventory->GetAmount<CoinItem>() >= _playOnCost;
}

// The fail type must be set before this runs, because both the picture and the task copy are
// chosen from it. The balance is read here once, so the buttons keep the state they had at opening
// until something sets them again.
void FailPanel::OpenPanel() {
    ShowFailKind();
    CopyTaskPanel(_gameManager->FailType == FailTypes::OutOfSpace);
    bool boss = IsBossLevel();
    retryButton->gameObject().SetActive(!boss);
    skipLevelButton->gameObject().SetActive(boss);
    std::string price = std::to_string(_playOnCost) + " <sprite=0>";
    addMoveButton->gameObject().SetActive(true);
    addMoveButton->SetInteractable(CanPayPlayOn());
    addMoveCostText->SetText(price);
    if (playOnCostText) playOnCostText->SetText(price);
    if (addTimeCostText) addTimeCostText->SetText(price);
    // Time can be added on a level that counts it down.
    addTimeButton->gameObject().SetActive(boss || inGamePanel->Countdown() != nullptr);
    addTimeButton->SetInteractable(CanPayPlayOn() && inGamePanel->Countdown() != nullptr);
    // Play-on frees cells by clearing stacks: a board of reserved cells only has none to clear.
    playOnButton->SetInteractable(CanPayPlayOn() &&
                                  !_locator->Resolve<GridService>()->IsAllBasesEmpty());
    skipLevelButton->SetInteractable(true);
    FadeIn(*failCanvas, FadeSeconds);
}

// Each picture is compared with the one fail type, so at most one shows and the picture of an
// earlier fail is switched off.
void FailPanel::ShowFailKind() {
    FailTypes kind = _gameManager->FailType;
    timeUpFail->SetActive(kind == FailTypes::TimeUp);
    outOfMovesFail->SetActive(kind == FailTypes::OutOfMoves);
    outOfSpaceFail->SetActive(kind == FailTypes::OutOfSpace);
}

// The player sees what was still to collect when the board filled up.
void FailPanel::CopyTaskPanel(bool outOfSpace) {
    // The previous copy goes first, even when this fail needs none, so copies do not pile up under
    // the point. The reference gives null if that object is already gone.
    if (engine::GameObject* previous = _currentTaskPanel.Get()) previous->scene().Destroy(previous);
    _currentTaskPanel = nullptr;
    if (!outOfSpace || !taskPanel) return;
    // A template is instantiated as a full object; a panel live in the scene is only pictured, so
    // the copy does not act as a second task panel.
    engine::GameObject* copy = taskPanel->IsTemplate()
                                   ? taskPanel->scene().Instantiate(*taskPanel, taskPanelPoint)
                                   : CopyInterface(*taskPanel, *taskPanelPoint);
    // CopyInterface keeps the original's anchored position, so the offset is cleared to put the
    // copy on taskPanelPoint.
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    copy->transform().SetLocalPosition(engine::Vec3::Zero());
    _currentTaskPanel = copy;
}

// The pop-up queue hears of the close only when the fade ends, so the next panel does not open
// over this one. The buttons are disabled right away, which keeps a second press during the fade
// from paying again; OpenPanel sets them anew.
void FailPanel::ClosePanel() {
    _gameManager->ReturnToGame();
    auto* popUps = _locator->Resolve<PopUpService>();
    FadeOut(*failCanvas, FadeSeconds, [popUps] { popUps->OnPopUpClosed(); });
    SetInteractableOfButtons(false);
}

void FailPanel::SetInteractableOfButtons(bool value) {
    for (engine::Button* button : {skipLevelButton, addMoveButton, addTimeButton, playOnButton})
        button->SetInteractable(value);
}

// Changes only the alpha: the queue and the game state stay as they are, unlike ClosePanel. Tweens
// on the canvas object are ended first, so an unfinished fade does not pull against this one.
void FailPanel::HidePanel() {
    engine::Tweens::KillByTarget(&failCanvas->gameObject());
    engine::DOFade(*failCanvas, 0, 0.2f);
}

void FailPanel::ShowPanel() {
    engine::Tweens::KillByTarget(&failCanvas->gameObject());
    engine::DOFade(*failCanvas, 1, 0.2f);
}

// Takes the price as a negative amount. The balance is not tested here; CanPayPlayOn decides at
// opening whether the paying buttons take presses.
void FailPanel::PayPlayOn() {
    _inventory->AddAmount<CoinItem>(-_playOnCost);
}

void FailPanel::AddMoveClicked() {
    if (MoveCounter* counter = inGamePanel->GetMoveCounter()) counter->AddMove(_rewardedMoveAmount);
    PayPlayOn();
    ClosePanel();
}

void FailPanel::PlayOnClicked() {
    PayPlayOn();
    ClosePanel();
    // Space is opened after ClosePanel, so ReturnToGame has already run when the board changes.
    _locator->Resolve<GridService>()->OpenUpSpace();
}

void FailPanel::AddTimeClicked() {
    if (Timer2* countdown = inGamePanel->Countdown()) {
        // The setting is in seconds and is divided by 60 for the timer: 30 becomes 0.5. Without
        // the cast the integer division would give 0.
        countdown->AddTime(static_cast<float>(_rewardedTimeAmount) / 60);
        // The price is taken only when there was a countdown to extend; the panel closes either
        // way.
        PayPlayOn();
    }
    ClosePanel();
}

void FailPanel::RetryClicked() {
    inGamePanel->RetryClicked();
}

void FailPanel::ContinueClicked() {
    inGamePanel->SkipBossLevelClicked();
}

void FailPanel::Update() {
    // The game manager is null until Init has run, so the key does nothing before that.
    if (!_gameManager || !engine::Input::KeyDown(engine::Key::F)) return;
    _gameManager->SetFailType(FailTypes::OutOfSpace);
    _gameManager->Fail();
}

}  // namespace game
