#pragma once
// The panel after a failed level: why it failed, a copy of the task display when the board ran
// out of space, and the ways on: continues that cost coins and return the game to play, retry
// on a regular level, skip on a boss level. Only the continues close it; the rest reload.
// Each continue is shown with the fail it helps with: play-on frees space, add-moves gives
// moves, add-time puts seconds back on the countdown.
// The developer key F fails the running level out of space.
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
class InGamePanel;
class PlayerInventory;

class FailPanel final : public engine::Behaviour, public codebase::RemoteOwner {
public:
    static constexpr float FadeSeconds = 0.5f;

    // Scene settings.
    engine::CanvasGroup* failCanvas = nullptr;
    engine::GameObject* taskPanel = nullptr;  // copied on an out-of-space fail; null: the task bar
    engine::Transform* taskPanelPoint = nullptr;
    engine::GameObject* timeUpFail = nullptr;
    engine::GameObject* outOfMovesFail = nullptr;
    engine::GameObject* outOfSpaceFail = nullptr;
    engine::Button* skipLevelButton = nullptr;
    engine::Button* addMoveButton = nullptr;
    engine::Button* addTimeButton = nullptr;
    engine::Button* playOnButton = nullptr;
    engine::Button* retryButton = nullptr;
    engine::Text* addMoveCostText = nullptr;
    engine::Text* playOnCostText = nullptr;   // optional: the play-on button's own price
    engine::Text* addTimeCostText = nullptr;  // optional: the add-time button's own price
    InGamePanel* inGamePanel = nullptr;       // its retry, skip and move counter

    int PlayOnCost() const { return _playOnCost; }
    engine::GameObject* CurrentTaskPanel() const { return _currentTaskPanel.Get(); }

    void Init(codebase::ServiceLocator* locator);
    void HandleNewGame(std::shared_ptr<BaseLevel> level);
    void OpenPanel();
    // Back to play, then the queue is released once the panel has faded out.
    void ClosePanel();
    // The four continue buttons; retry is left as it is.
    void SetInteractableOfButtons(bool value);
    void HidePanel();
    void ShowPanel();

    // Button actions.
    void AddMoveClicked();
    void PlayOnClicked();
    void AddTimeClicked();
    void RetryClicked();
    void ContinueClicked();

    void Update() override;

private:
    bool IsBossLevel() const;
    bool CanPayPlayOn() const;
    void ShowFailKind();
    void CopyTaskPanel(bool outOfSpace);
    void PayPlayOn();

    REMOTE(int, _rewardedMoveAmount, 4);
    REMOTE(int, _rewardedTimeAmount, 30);  // seconds added by the add-time continue
    REMOTE(int, _playOnCost, 50);
    codebase::ServiceLocator* _locator = nullptr;
    GameManager* _gameManager = nullptr;
    PlayerInventory* _inventory = nullptr;
    std::shared_ptr<BaseLevel> _level;
    engine::Ref<engine::GameObject> _currentTaskPanel;
};

}  // namespace game
