#pragma once
// The level's tasks: how many tiles of a colour (or of any colour, or butterflies, or balls)
// are still to collect, their icons in the top bar, and the win test. Two counts per task: the
// logical one drops the moment the board claims tiles (tile generation and the save read it),
// the displayed one when the claim's flying effect reaches the icon. The win is decided on the
// displayed counts, so a level ends only after its last effect has landed.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameManager.h"
#include "game/app/GameMonoService.h"
#include "game/goals/TaskDisplay.h"
#include "game/spawn/HexTileManager.h"
#include "game/ui/AudioService.h"
#include "game/ui/ParticleService.h"
#include "game/ui/UIService.h"

namespace game {

class Butterfly;
class HexTileBase;
class HexTileBoardController;

class TaskService final : public MyGameMonoService {
public:
    static constexpr float StarTrailDuration = 0.5f;    // seconds from a cell to its icon
    static constexpr float ButterflyBurstDistance = 2;  // world units toward the camera
    static constexpr float FlyToCanvasDuration = 0.2f;  // SendObjectToTask, first leg
    static constexpr float FlyToTaskDuration = 1;       // SendObjectToTask, the jump
    // The task canvas as a flight meets it: the plane facing the camera at this share of the
    // depth of the flight's start, in front of the board.
    static constexpr float CanvasDepthShare = 0.7f;
    static constexpr int AutoTaskTargetCount = 100;  // tiles of any colour

    // Scene settings.
    engine::Camera* mainCamera = nullptr;  // null: the main camera at the time of use
    engine::Canvas* taskCanvas = nullptr;
    engine::RectTransform* taskPanel = nullptr;  // the top bar; the tutorial moves it
    TaskDisplay* taskDisplayTemplate = nullptr;
    engine::Transform* taskDisplayHolder = nullptr;  // the icons are made under it, in a row
    float taskDisplaySpacing = 190;                  // canvas units between icon centres
    Butterfly* butterflyTemplate = nullptr;
    engine::ParticleSystem* butterflyParticle = nullptr;  // the burst where a butterfly rises
    std::string colorlessTaskSprite, butterflyTaskSprite, immovableBallTaskSprite;

    engine::RectTransform* TaskPanel() const { return taskPanel; }
    const std::vector<LevelTaskData>& Tasks() const { return _tasks; }
    // Colour code -> tiles still to collect, lowered the moment a claim is made.
    const std::map<int, int>& RemainingColorDictionary() const { return _remainingColorDictionary; }
    // The remaining counts as they will be once a claim of `count` tiles of `colorIndex`,
    // already on its way, has been counted.
    std::map<int, int> RemainingAfterClaim(int colorIndex, int count) const;
    // Colour code -> the number its icon shows.
    const std::map<int, int>& DisplayingRemainingColorDictionary() const {
        return _displayingRemainingColorDictionary;
    }
    bool IsWin() const { return _win; }

    void Init(codebase::Container& container) override;
    // Sets up the level's tasks and icons and starts following the board's claims.
    void HandleBeforeNewGame(std::shared_ptr<BaseLevel> level) override;
    // A win declared elsewhere (the tap-to-skip button) is the level's win too.
    void HandleWin() override;

    // `count` tiles of `colorIndex` were just claimed.
    void OnClaim(int colorIndex, int count);
    // The claimed tiles of `tileBase` finished their claim animation: their effect flies to
    // the icon, and the icon's count drops when it lands.
    void OnClaimAnimComplete(HexTileBase* tileBase, int colorIndex, int count);
    // Declares the win once every displayed count is down and the board is idle; while the
    // board still resolves it offers the tap-to-skip button instead.
    void CheckWin();
    // Hides the task canvas and stops counting and testing for the rest of the level.
    void TurnOffTasks();

    // The icon of a task colour, or null when the level has no such task.
    TaskDisplay* GetTaskDisplay(int colorIndex) const;
    // Flies `obj` from `start` to the icon: 0.2 s off the board to the task canvas's point that
    // shows `start` while it grows to 1.2, then a 1 s linear jump (height 1) to the canvas's
    // point under the icon while it shrinks to 0.5. Targets `obj`.
    engine::Sequence SendObjectToTask(engine::GameObject& obj, engine::Vec3 start,
                                      TaskDisplay& task) const;
    // Where the icon stands over the board: the camera's ray through the icon's screen point
    // meets the horizontal plane through `planePoint` (`planePoint` itself without a camera).
    engine::Vec3 TaskWorldPoint(const TaskDisplay& task, engine::Vec3 planePoint) const;

private:
    void SetUpTasks(const Level& level);
    void BuildTaskDisplays();
    TaskDisplay& CreateTaskDisplay(const LevelTaskData& task, int position);
    // The open task a claim of `colorIndex` counts toward in `counts`: its own colour, else the
    // any-colour task; false when both are done or absent.
    static bool FindKey(const std::map<int, int>& counts, int colorIndex, int& key);
    // The task the effect of a claim of `colorIndex` lands on, as FindKey says for the claim.
    bool TakeLandingKey(int colorIndex, int& key);
    void FlyButterfly(HexTileBase& tileBase, int key, int count);
    void PlayStarTrail(HexTileBase& tileBase, int key, int colorIndex, int count);
    void ClaimStep(int key, int count);
    engine::Camera* ActiveCamera() const;

    codebase::Dependency<GameManager> _manager{this};
    codebase::Dependency<ParticleService> _particleService{this};
    codebase::Dependency<HexTileManager> _hexTileManager{this};
    codebase::Dependency<AudioService> _audioService{this};
    codebase::Dependency<UIService> _uiService{this};
    HexTileBoardController* _boardController = nullptr;  // resolved in Init: it needs this

    std::vector<LevelTaskData> _tasks;
    std::map<int, int> _remainingColorDictionary;
    std::map<int, int> _displayingRemainingColorDictionary;
    std::map<int, TaskDisplay*> _taskDisplayDictionary;
    // Claimed colour -> the task each of its claims counted toward (NoTask for none), oldest
    // first, until the claim's effect lands. A claim's effect lowers the displayed count of the
    // task its claim lowered, even when an earlier effect of that colour is still in the air.
    std::map<int, std::deque<int>> _pendingKeys;
    bool _win = false;
    bool _tasksOn = false;  // following the board; TurnOffTasks clears it
    engine::HandlerId _onClaimHandler = 0, _onClaimAnimHandler = 0, _onActionEndedHandler = 0;
};

}  // namespace game
