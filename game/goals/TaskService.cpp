/*
 * Follows the board's claims from the moment tiles are taken until their effect lands on an icon,
 * and declares the win. HandleBeforeNewGame fills the counts and subscribes; OnClaim lowers the
 * logical count and queues the task it chose, and OnClaimAnimComplete takes that task from the
 * queue and starts the matching effect. The effects end in ClaimStep, which lowers the displayed
 * count and calls CheckWin. Both counts are keyed by colour code, with AnyColor, ButterflyColor
 * and ImmovableBallColor as special codes, and a count of 0 or below means done.
 */
#include "game/goals/TaskService.h"

#include <algorithm>

#include "codebase/container/ServiceLocator.h"
#include "codebase/pool/Pool.h"
#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/Butterfly.h"
#include "game/board/HexTileBase.h"
#include "game/level/ColorCodes.h"
#include "game/play/HexTileBoardController.h"

namespace game {

using engine::Vec3;

namespace {

constexpr int NoTask = 0x7fffffff;  // a pending claim that counted toward nothing

// Cells of the level's own stacks that hold `colorIndex` at least once.
int CountCellsHolding(const std::vector<HexTileBaseData>& tileBases, int colorIndex) {
    // Each cell adds at most one: a stack with three tiles of the colour still counts once.
    return static_cast<int>(std::count_if(tileBases.begin(), tileBases.end(), [&](const auto& b) {
        const auto& colors = b.tileColors;
        return std::find(colors.begin(), colors.end(), colorIndex) != colors.end();
    }));
}

bool AllDone(const std::map<int, int>& counts) {
    return std::all_of(counts.begin(), counts.end(), [](const auto& e) { return e.second <= 0; });
}

}  // namespace

void TaskService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _boardController = Locator()->Resolve<HexTileBoardController>();
}

void TaskService::HandleBeforeNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleBeforeNewGame(std::move(level));
    engine::Check(CurrentLevel() != nullptr, "TaskService needs a level of the game");
    engine::Check(_boardController != nullptr, "TaskService: there is no board controller");
    // The order matters: CreateTaskDisplay centres the row by the size of _tasks, so the whole
    // list must be ready before the first icon is made.
    SetUpTasks(*CurrentLevel());
    BuildTaskDisplays();
    _remainingColorDictionary.clear();
    _displayingRemainingColorDictionary.clear();
    _pendingKeys.clear();
    for (const LevelTaskData& task : _tasks) {
        _remainingColorDictionary.emplace(task.colorIndex, task.targetCount);
        _displayingRemainingColorDictionary.emplace(task.colorIndex, task.targetCount);
    }
    _tasksOn = true;
    _onClaimHandler = _boardController->OnClaim.Add(this, &TaskService::OnClaim);
    _onClaimAnimHandler =
        _boardController->OnClaimAnimComplete.Add(this, &TaskService::OnClaimAnimComplete);
    _onActionEndedHandler = _boardController->OnPlayerActionEnded.Add(this, &TaskService::CheckWin);
}

void TaskService::SetUpTasks(const Level& level) {
    if (!level.AutoTask()) {
        _tasks = level.Tasks();
        return;
    }
    // An automatic level asks for 100 tiles of any colour. When ManuelTiles holds, the special
    // kinds found in the level's stacks get a task of their own, so butterflies in two cells add a
    // task with a target of 2.
    _tasks = {LevelTaskData(AnyColor, AutoTaskTargetCount)};
    if (!level.ManuelTiles()) return;
    int butterflies = CountCellsHolding(level.TileBases(), ButterflyColor);
    int balls = CountCellsHolding(level.TileBases(), ImmovableBallColor);
    if (butterflies > 0) _tasks.emplace_back(ButterflyColor, butterflies);
    if (balls > 0) _tasks.emplace_back(ImmovableBallColor, balls);
}

void TaskService::BuildTaskDisplays() {
    engine::Check(taskDisplayTemplate && taskDisplayHolder,
                  "TaskService: the task icon template and its holder are scene settings");
    std::vector<engine::Transform*> old = taskDisplayHolder->Children();
    for (engine::Transform* child : old) gameObject().scene().Destroy(&child->gameObject());
    _taskDisplayDictionary.clear();
    for (int i = 0; i < static_cast<int>(_tasks.size()); ++i) {
        TaskDisplay& display = CreateTaskDisplay(_tasks[i], i);
        // One icon per colour code: emplace refuses a repeat, and the count maps would likewise
        // keep only the first target.
        engine::Check(
            _taskDisplayDictionary.emplace(_tasks[i].colorIndex, &display).second,
            "the level lists two tasks of colour " + std::to_string(_tasks[i].colorIndex));
    }
}

TaskDisplay& TaskService::CreateTaskDisplay(const LevelTaskData& task, int position) {
    TaskDisplay* display =
        gameObject().scene().Instantiate(*taskDisplayTemplate, taskDisplayHolder);
    switch (task.colorIndex) {
        case ImmovableBallColor:
            display->Init(immovableBallTaskSprite);
            break;
        case ButterflyColor:
            display->Init(butterflyTaskSprite);
            break;
        case AnyColor:
            display->Init(colorlessTaskSprite);
            break;
        default: {
            const ColorPaletteData& palette = _hexTileManager->ColorPalette();
            display->Init(palette.GetMaterial(task.colorIndex)->color,
                          palette.SymbolOf(task.colorIndex));
        }
    }
    display->SetRemainingText(task.targetCount);
    if (auto* rect = display->GetComponent<engine::RectTransform>()) {
        // Offsets run evenly around the holder's middle: with three tasks and a spacing of 190 the
        // centre is 1 and the icons stand at -190, 0 and 190; with two, at -95 and 95.
        float centre = (static_cast<float>(_tasks.size()) - 1) / 2;
        rect->SetAnchoredPosition(
            {(static_cast<float>(position) - centre) * taskDisplaySpacing, 0});
    }
    return *display;
}

void TaskService::HandleWin() {
    _win = true;
}

// The claim's own colour is tried first, so a colour task takes the claim while it is open and the
// any-colour task gets it only afterwards. A claim is never split: its whole count goes to the one
// key found.
bool TaskService::FindKey(const std::map<int, int>& counts, int colorIndex, int& key) {
    for (int candidate : {colorIndex, static_cast<int>(AnyColor)}) {
        auto it = counts.find(candidate);
        if (it != counts.end() && it->second > 0) {
            key = candidate;
            return true;
        }
    }
    return false;
}

std::map<int, int> TaskService::RemainingAfterClaim(int colorIndex, int count) const {
    // Works on a copy, so asking changes nothing. With only an any-colour task at 100, a claim of
    // 10 gives 90 here while the stored count stays 100.
    std::map<int, int> remaining = _remainingColorDictionary;
    int key = NoTask;
    if (_tasksOn && FindKey(remaining, colorIndex, key)) remaining[key] -= count;
    return remaining;
}

void TaskService::OnClaim(int colorIndex, int count) {
    if (!_tasksOn) return;
    int key = NoTask;
    bool counted = FindKey(_remainingColorDictionary, colorIndex, key);
    // A claim that counts toward nothing is queued too, to keep one entry per claim; otherwise its
    // effect would take the entry of a later claim and lower the wrong icon.
    _pendingKeys[colorIndex].push_back(counted ? key : NoTask);
    if (!counted) return;
    // May go below 0: 10 tiles taken from 4 leave -6, which FindKey and AllDone read as done.
    _remainingColorDictionary[key] -= count;
    // Handlers run in installation order; the board-full test runs before the win test, so a
    // claim that completes the last task beats an out-of-space fail raised in the same action.
    if (AllDone(_remainingColorDictionary)) _manager->SetIsPlaying(false);
}

// Matches an effect to its claim by order: the oldest entry of the colour goes first, so claims of
// one colour must finish their animations in the order they were made. With no entry waiting, the
// task is chosen from the displayed counts instead.
bool TaskService::TakeLandingKey(int colorIndex, int& key) {
    auto pending = _pendingKeys.find(colorIndex);
    if (pending == _pendingKeys.end() || pending->second.empty())
        return FindKey(_displayingRemainingColorDictionary, colorIndex, key);
    key = pending->second.front();
    pending->second.pop_front();
    return key != NoTask;
}

void TaskService::OnClaimAnimComplete(HexTileBase* tileBase, int colorIndex, int count) {
    if (!_tasksOn) return;
    engine::Check(tileBase != nullptr, "TaskService::OnClaimAnimComplete needs the claimed cell");
    int key = NoTask;
    if (!TakeLandingKey(colorIndex, key)) return;
    if (key == ImmovableBallColor)
        ClaimStep(key, count);
    else if (key == ButterflyColor)
        FlyButterfly(*tileBase, key, count);
    else
        PlayStarTrail(*tileBase, key, colorIndex, count);
}

void TaskService::FlyButterfly(HexTileBase& tileBase, int key, int count) {
    TaskDisplay* display = GetTaskDisplay(key);
    engine::Check(display != nullptr, "a butterfly flies to a task without an icon");
    Vec3 cell = tileBase.transform().Position();
    if (butterflyParticle) {
        engine::Camera* camera = ActiveCamera();
        Vec3 towardCamera =
            camera ? (camera->transform().Position() - cell).Normalized() : Vec3::Zero();
        butterflyParticle->transform().SetPosition(cell + towardCamera * ButterflyBurstDistance);
        butterflyParticle->Play();
    }
    if (!butterflyTemplate) {
        ClaimStep(key, count);
        return;
    }
    Butterfly* butterfly = codebase::Pool::Get(butterflyTemplate);
    butterfly->transform().SetPosition(cell);
    // Zero when there is no camera or the icon has no RectTransform, as TaskWorldPoint then
    // returns the cell; a zero vector gives no direction to fly in.
    Vec3 heading = TaskWorldPoint(*display, cell) - cell;
    if (heading.SqrMagnitude() > 0) butterfly->StartFly(heading);
    engine::Ref<Butterfly> flying(butterfly);
    SendObjectToTask(butterfly->gameObject(), cell, *display)
        .BindTo(Life())
        .OnComplete([this, flying, key, count] {
            // The butterfly may be gone by the time the flight ends, so the reference is asked
            // again; the claim is counted either way, or its task would stay open.
            if (Butterfly* b = flying.Get()) {
                b->StopFly();
                codebase::Pool::Recycle(&b->gameObject());
            }
            ClaimStep(key, count);
        });
}

void TaskService::PlayStarTrail(HexTileBase& tileBase, int key, int colorIndex, int count) {
    TaskDisplay* display = GetTaskDisplay(key);
    engine::Check(display != nullptr, "a star trail flies to a task without an icon");
    engine::Check(_particleService.Get() != nullptr, "TaskService: there is no particle service");
    Vec3 start = tileBase.transform().Position();
    // Takes the claimed colour and not the key, because the key may be AnyColor, which names no
    // single colour.
    engine::Color color = _hexTileManager->ColorPalette().GetMaterial(colorIndex)->color;
    engine::Tweener trail = _particleService->PlayStarTrail(
        start, TaskWorldPoint(*display, start), color, StarTrailDuration, engine::Ease::OutQuad);
    // Wrapped, so the trail keeps its own completion (its return to the pool).
    engine::Tweens::NewSequence().Append(trail).BindTo(Life()).OnComplete(
        [this, key, count] { ClaimStep(key, count); });
}

void TaskService::ClaimStep(int key, int count) {
    // Effects still in the air when TurnOffTasks ran can arrive here later; they must no longer
    // count.
    if (!_tasksOn) return;
    auto entry = _displayingRemainingColorDictionary.find(key);
    engine::Check(entry != _displayingRemainingColorDictionary.end(),
                  "a claim landed on a task the level does not have");
    entry->second -= count;
    if (TaskDisplay* display = GetTaskDisplay(key)) {
        display->SetRemainingText(entry->second);
        display->PlayClaimed();
    }
    if (_audioService) _audioService->PlayTaskAchievedSound();
    CheckWin();
}

void TaskService::CheckWin() {
    // ClaimStep and the end of a player action both lead here, so _win keeps the win from being
    // declared twice.
    if (!_tasksOn || _win) return;
    if (!AllDone(_displayingRemainingColorDictionary)) return;
    if (_boardController->IsPlaying()) {
        // The end of the action runs this again; the player may also skip to the win.
        if (_uiService) _uiService->OpenTapToSkip();
        return;
    }
    // Set before Win, so a call back into CheckWin stops at the guard above. The playing flag goes
    // back to true because OnClaim cleared it when the logical counts ran out.
    _win = true;
    _manager->SetIsPlaying(true);
    _manager->Win();
}

void TaskService::TurnOffTasks() {
    if (taskCanvas) taskCanvas->gameObject().SetActive(false);
    if (_tasksOn && _boardController) {
        _boardController->OnClaim.Remove(_onClaimHandler);
        _boardController->OnClaimAnimComplete.Remove(_onClaimAnimHandler);
        _boardController->OnPlayerActionEnded.Remove(_onActionEndedHandler);
    }
    _tasksOn = false;
}

TaskDisplay* TaskService::GetTaskDisplay(int colorIndex) const {
    auto it = _taskDisplayDictionary.find(colorIndex);
    return it == _taskDisplayDictionary.end() ? nullptr : it->second;
}

engine::Sequence TaskService::SendObjectToTask(engine::GameObject& obj, Vec3 start,
                                               TaskDisplay& task) const {
    engine::Transform& t = obj.transform();
    Vec3 onCanvas = start, end = TaskWorldPoint(task, start);
    if (engine::Camera* camera = ActiveCamera()) {
        // Both on the camera's ray through what they show, at the canvas's depth.
        const Vec3 eye = camera->transform().Position(), forward = camera->transform().Forward();
        const float depth = Vec3::Dot(start - eye, forward) * CanvasDepthShare;
        // Shrinking the whole vector from the eye keeps the point on the same line of sight, so
        // the object comes closer without shifting on the screen: a start 10 units deep ends 7
        // deep.
        onCanvas = eye + (start - eye) * CanvasDepthShare;
        const auto* rect = task.GetComponent<engine::RectTransform>();
        const engine::Vec2 icon =
            rect ? rect->ScreenPosition() : engine::Vec2(camera->WorldToScreenPoint(start));
        const engine::Ray ray = camera->ScreenPointToRay({icon.x, icon.y, 0});
        const float along = Vec3::Dot(ray.direction, forward);
        const float rayStartDepth = Vec3::Dot(ray.origin - eye, forward);  // the near plane
        // The ray starts at the near plane, so only the rest of the depth is left to cover, and
        // dividing by along turns depth into distance on a slanted ray: depth 7, start 0.3 and
        // along 0.8 give 6.7 / 0.8 = 8.375. If the test fails, the point from TaskWorldPoint
        // stays.
        if (depth > rayStartDepth && along > 0) end = ray.GetPoint((depth - rayStartDepth) / along);
    }
    return engine::Tweens::NewSequence()
        .Insert(0, engine::DOMove(t, onCanvas, FlyToCanvasDuration))
        .Insert(0, engine::DOScale(t, 1.2f, FlyToCanvasDuration))
        .Insert(FlyToCanvasDuration,
                engine::DOJump(t, end, 1, 1, FlyToTaskDuration).SetEase(engine::Ease::Linear))
        .Insert(FlyToCanvasDuration,
                engine::DOScale(t, 0.5f, FlyToTaskDuration).SetEase(engine::Ease::Linear))
        .SetTarget(&obj);
}

Vec3 TaskService::TaskWorldPoint(const TaskDisplay& task, Vec3 planePoint) const {
    engine::Camera* camera = ActiveCamera();
    auto* rect = task.GetComponent<engine::RectTransform>();
    if (!camera || !rect) return planePoint;
    engine::Vec2 screen = rect->ScreenPosition();
    engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    engine::Plane plane(Vec3::Up(), planePoint);
    if (auto distance = plane.Raycast(ray)) return ray.GetPoint(*distance);
    // The icon's ray runs above the horizon: as far along it as the plane point is.
    return ray.GetPoint((planePoint - ray.origin).Length());
}

engine::Camera* TaskService::ActiveCamera() const {
    return mainCamera ? mainCamera : engine::Camera::Main();
}

}  // namespace game
