/*
 * Decides after each new game whether a tutorial opens, and writes the scripts of the two there
 * are: the first-launch one and the one for rotating the camera. The first spans three scene
 * loads: HandleAfterNewGame queues the tutorial level and reloads, the next load opens the script,
 * and EndTutorial stores the completion and reloads into the normal level, which SmoothTransition
 * brings in. That flow counts on _isPlayingFirstTuto and _isFirstTutoUnusable outliving a reload;
 * ForgetRunState clears them.
 */
#include "game/tutorial/TutorialService.h"

#include <iostream>

#include "codebase/container/ServiceLocator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/app/GameManager.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/goals/TaskService.h"
#include "game/level/LevelService.h"
#include "game/play/CameraController.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/play/TileBaseAnimUtility.h"
#include "game/spawn/HexTileManager.h"

namespace game {

namespace {

using codebase::Vec3Int;

// The first tutorial's script on the tutorial level: the two dragged stacks, the cell both go
// to, and the three announced stacks (the empty last one stops the announcements).
constexpr Vec3Int FirstDragFrom{2, 0, 0}, SecondDragFrom{1, 0, 0}, DragTo{1, 0, 3};
constexpr Vec3Int FirstSpawn{2, 0, 4}, SecondSpawn{2, 0, 2}, SpawnStop{0, 0, 0};
constexpr int SpawnColor = 2;

// The arrow picture points down at rotation 0, so this turns it to point up.
constexpr float RotateArrowRotation = 180;

std::string CellName(Vec3Int index) {
    return "(" + std::to_string(index.x) + ", " + std::to_string(index.y) + ", " +
           std::to_string(index.z) + ")";
}

}  // namespace

void TutorialService::ForgetRunState() {
    _isPlayingFirstTuto = false;
    _isFirstTutoUnusable = false;
}

void TutorialService::Init(codebase::Container& container) {
    BaseTutorialService::Init(container);
    _inventory = Locator()->Resolve<PlayerInventory>();
    _gridService = Locator()->Resolve<GridService>();
    _dragController = Locator()->Resolve<HexTileDragController>();
    _boardController = Locator()->Resolve<HexTileBoardController>();
    _hexManager = Locator()->Resolve<HexTileManager>();
    _taskService = Locator()->Resolve<TaskService>();
    _cameraController = Locator()->Resolve<CameraController>();
    Locator()->Resolve<GameManager>()->onAfterNewGame.Add(
        Life(), [this](std::shared_ptr<BaseLevel> level) { HandleAfterNewGame(std::move(level)); });
}

int TutorialService::LevelCounter() const {
    return _inventory->GetAmount<LevelItem>();
}

// Asks the locator instead of using _inventory, so that a call made before Init gets false rather
// than following a null pointer.
bool TutorialService::IsLevelTutorial() const {
    auto* inventory = Locator() ? Locator()->Resolve<PlayerInventory>() : nullptr;
    return inventory && inventory->GetAmount<LevelItem>() == 0;
}

// The rotation script has a single phase, so any current phase of it is the wait for the button.
// In the frame between the opening callback and that phase this is still false.
bool TutorialService::IsWaitingForRotate() const {
    return _rotateTutorial && CurrentTutorial() == _rotateTutorial && CurrentPhase();
}

bool TutorialService::IsOnTutorialLevel() const {
    return _isPlayingFirstTuto && _inventory && LevelCounter() == 0 &&
           !IsTutorialCompleted(Tuto1Id);
}

// The base class leaves its started flag set after a tutorial ends, so it is the stored completion
// that makes the answer empty again.
std::string TutorialService::RunningTutorialId() const {
    if (!IsTutorialStarted() || IsTutorialCompleted(TutorialId())) return {};
    return TutorialId();
}

void TutorialService::HandleAfterNewGame(std::shared_ptr<BaseLevel>) {
    if (isTutorialsDisabled) return;
    // On the first level there are three outcomes: the tutorial has not begun, so its level is
    // queued and loaded; it has just been completed, so the board is brought in; or it is about to
    // be guided or has been given up, which HandleOpenTutorial sorts out.
    if (LevelCounter() == 0) {
        bool completed = IsTutorialCompleted(Tuto1Id);
        if (!completed && !_isPlayingFirstTuto && !_isFirstTutoUnusable) {
            if (!firstTuto) {
                SkipBrokenFirstTutorial("the tutorial level did not read");
                return;
            }
            // Set before the reload, because the next call of this handler tells by it that the
            // tutorial level is now loaded.
            _isPlayingFirstTuto = true;
            // A clone is queued so that the stored level stays as it was for later retries.
            LevelService::PendingLevel = firstTuto->Clone();
            BaseGameManager::ReloadScene();
            return;
        }
        if (completed && _isPlayingFirstTuto) {
            SmoothTransition();
            _isPlayingFirstTuto = false;
            return;
        }
    }
    HandleOpenTutorial();
}

void TutorialService::HandleOpenTutorial() {
    int n = LevelCounter();
    // The counter starts at 0 while _rotateIntroLevel counts from 1: a value of 5 would open the
    // rotation tutorial at counter 4.
    if (n == 0 && !IsTutorialCompleted(Tuto1Id) && _isPlayingFirstTuto)
        OpenFirstTutorial();
    else if (n + 1 == _rotateIntroLevel && !IsTutorialCompleted(TutoRotateId))
        OpenRotateTutorial();
}

// Returns an empty string when the board fits the script, otherwise the first thing that is
// missing. The loop over the target and spawn cells has to come before the last check, which
// follows the pointer for DragTo without testing it.
std::string TutorialService::MissingGuidedPiece() const {
    for (Vec3Int index : {FirstDragFrom, SecondDragFrom})
        if (HexTileBase* cell = _gridService->GetTileBase(index); !cell || cell->IsEmpty())
            return "no stack to drag on cell " + CellName(index);
    for (Vec3Int index : {DragTo, FirstSpawn, SecondSpawn, SpawnStop})
        if (!_gridService->GetTileBase(index)) return "no board cell " + CellName(index);
    if (!_gridService->GetTileBase(DragTo)->IsEmpty())
        return "the target cell " + CellName(DragTo) + " is not empty";
    return {};
}

// Nobody is left on a tutorial that cannot be played: one message, and the first level.
void TutorialService::SkipBrokenFirstTutorial(const std::string& why) {
    std::cerr << "the first-launch tutorial is skipped: " << why << '\n';
    _isFirstTutoUnusable = true;
    // Only a tutorial whose level is already loaded needs a reload to get away from it. When the
    // level did not read, the normal first level is on the board and stays. Both flags are settled
    // before the reload, so the next HandleAfterNewGame does not try again.
    if (_isPlayingFirstTuto) {
        _isPlayingFirstTuto = false;
        BaseGameManager::ReloadScene();
    }
}

void TutorialService::OpenFirstTutorial() {
    if (std::string missing = MissingGuidedPiece(); !missing.empty()) {
        SkipBrokenFirstTutorial("the tutorial level has " + missing);
        return;
    }
    // The drag phases wait on OnPlace, which carries no arguments as TutorialPhase requires, so
    // the controller's event with its list of cells is passed on through it.
    _dragController->OnPlaced.Add(Life(), [this](std::vector<HexTileBase*>) { OnPlace.Raise(); });
    // Any other way out of the tutorial level (retry, a fail's retry) comes back to it, not to a
    // first level that the tutorial would then try to guide.
    BaseGameManager::OnReload.Add(Life(), [this] {
        // Evaluated at the moment of each reload. EndTutorial stores the completion before
        // reloading, so that reload does not bring the tutorial level back.
        if (firstTuto && _isPlayingFirstTuto && !IsTutorialCompleted(Tuto1Id))
            LevelService::PendingLevel = firstTuto->Clone();
    });
    auto tutorial = std::make_shared<BaseTutorial>();
    tutorial->AppendCallback([this] {
        const std::vector<int> three(3, SpawnColor);
        _hexManager->AppendSpawnData({FirstSpawn, three});
        _hexManager->AppendSpawnData({SecondSpawn, three});
        _hexManager->AppendSpawnData({SpawnStop, {}});
        // Previews already showing are closed first, so that HandleNewPreviews can put up the
        // stacks just queued in their place.
        for (HexTileBase* cell : _gridService->TileBaseList())
            if (cell->IsPreviewing()) cell->CloseNextPreview();
        _hexManager->HandleNewPreviews();
        _taskService->TurnOffTasks();
    });
    // Both drag phases are built now, before the first drag, so their arrow positions are fixed
    // with the camera as it stands here.
    tutorial->AppendPhase(GetDragPhase(FirstDragText, FirstDragFrom, DragTo));
    // Shows nothing; it holds the script until the board has finished reacting to the drag, so the
    // next instruction does not come up in the middle of it.
    tutorial->AppendPhase(std::make_shared<TutorialPhase>(_boardController->OnPlayerActionEnded));
    tutorial->AppendPhase(GetDragPhase(SecondDragText, SecondDragFrom, DragTo));
    tutorial->AppendCallback([this] { SetClickableOfAllBases(true); });
    tutorial->AppendPhase(std::make_shared<TutorialPhase>(_boardController->OnPlayerActionEnded));
    StartTutorial(std::move(tutorial), Tuto1Id);
}

void TutorialService::OpenRotateTutorial() {
    auto tutorial = std::make_shared<BaseTutorial>();
    tutorial->AppendCallback([this] {
        // The game stays paused until the rotate button is used; the script's last callback
        // resumes it.
        _gameManager->Pause();
        if (rotateTutoText) {
            engine::Transform& text = rotateTutoText->transform();
            text.gameObject().SetActive(true);
            text.SetLocalScale(engine::Vec3::Zero());
            engine::DOScale(text, 1, RotateTextSeconds).BindTo(Life());
        }
        if (rotateTutoTextBackground) {
            // Stops a fade still running on the background, which would otherwise pull down the
            // alpha set here.
            engine::Tweens::KillByTarget(&rotateTutoTextBackground->gameObject());
            rotateTutoTextBackground->gameObject().SetActive(true);
            rotateTutoTextBackground->SetAlpha(1);
        }
    });
    auto wait = std::make_shared<TutorialPhase>(_cameraController->OnCameraRotateClicked);
    // The point's position is used directly as screen pixels, which holds for elements under a
    // root canvas.
    if (rotateButtonArrowPoint)
        wait->AddArrow(rotateButtonArrowPoint->transform().Position(), RotateArrowRotation, true);
    tutorial->AppendPhase(wait);
    tutorial->AppendCallback([this] {
        _gameManager->Resume();
        if (rotateTutoText) {
            engine::Tweens::KillByTarget(&rotateTutoText->gameObject());
            engine::DOScale(rotateTutoText->transform(), 0, RotateTextSeconds)
                .SetEase(engine::Ease::InQuad)
                .BindTo(Life());
        }
        if (rotateTutoTextBackground)
            engine::DOFade(*rotateTutoTextBackground, 0, RotateTextSeconds).BindTo(Life());
    });
    // Copied before StartTutorial takes the pointer by move; IsWaitingForRotate compares against
    // this copy.
    _rotateTutorial = tutorial;
    StartTutorial(std::move(tutorial), TutoRotateId);
}

// Builds a phase that allows one move, from the start cell to the end cell, and ends when any
// placement is reported through OnPlace. The cell pointers are kept by the callbacks, so the board
// must not replace its cells while the script runs.
std::shared_ptr<TutorialPhase> TutorialService::GetDragPhase(std::string text,
                                                             Vec3Int startBaseIndex,
                                                             Vec3Int endBaseIndex) {
    HexTileBase* start = _gridService->GetTileBase(startBaseIndex);
    HexTileBase* end = _gridService->GetTileBase(endBaseIndex);
    engine::Check(start && end, "a drag phase needs both of its cells on the board");
    // The first cell's material stands for the normal look of all cells: locked cells take a
    // darker shade of its colour, and onEnd returns every cell to it.
    std::shared_ptr<engine::Material> normal =
        _gridService->TileBaseList().front()->HexRenderer()->SharedMaterial();
    auto onStart = [this, start, end, normal] {
        engine::Color c = normal->color;
        // Dividing darkens each channel while the alpha is kept: with a factor of 2, a channel of
        // 0.8 would become 0.4.
        engine::Color locked(c.r / LockedCellDarkening, c.g / LockedCellDarkening,
                             c.b / LockedCellDarkening, c.a);
        for (HexTileBase* cell : _gridService->TileBaseList()) {
            if (cell == end) {
                TileBaseAnimUtility::DOColor(*cell, TargetCellColor);
                continue;
            }
            SetClickableOfBase(*cell, false);
            cell->SetPlaceable(false);
            TileBaseAnimUtility::DOColor(*cell, locked);
        }
        // Follows the loop because the loop has locked the start cell with the others. It can be
        // picked up from but not placed on, which leaves the end cell as the only place to drop.
        SetClickableOfBase(*start, true);
        end->SetPlaceable(true);
    };
    auto onEnd = [this, normal] {
        for (HexTileBase* cell : _gridService->TileBaseList()) {
            SetClickableOfBase(*cell, true);
            cell->SetPlaceable(true);
            TileBaseAnimUtility::DOMaterialColor(*cell, normal);
        }
    };
    auto phase = std::make_shared<TutorialPhase>(OnPlace, onStart, onEnd);
    phase->SetText(std::move(text), false);
    engine::Vec3 from = start->transform().Position(), to = end->transform().Position();
    phase->SetHandPath({from, to}, PositionSpace::World, true);
    // The move time grows with the distance, 0.2 s for each world unit, so the hand moves equally
    // fast on both drags: 3 units take 0.6 s.
    phase->SetDurations(TutorialPhase::DefaultHandSeconds, TutorialPhase::DefaultHandSeconds,
                        0.2f * engine::Vec3::Distance(from, to));
    // Arrows are given in screen pixels, unlike the hand's path, which stays in world space until
    // the hand converts it. The depth is dropped.
    engine::Vec3 arrow = mainCamera->WorldToScreenPoint(to);
    phase->AddArrow({arrow.x, arrow.y, 0}, 0, true);
    return phase;
}

void TutorialService::SetClickableOfBase(HexTileBase& tileBase, bool clickable) {
    // Clicks are switched through the colliders of the tiles, so an empty cell has nothing to
    // switch.
    for (HexTile* tile : tileBase.HoldingTiles()) tile->SetColliderEnabled(clickable);
}

void TutorialService::SetClickableOfAllBases(bool clickable) {
    for (HexTileBase* cell : _gridService->TileBaseList()) SetClickableOfBase(*cell, clickable);
}

void TutorialService::EndTutorial() {
    // The first tutorial ends with a reload instead of the base class's fading, since the whole
    // scene is replaced. The completion is stored first, as both the reload handler and
    // HandleAfterNewGame read it. The rotation tutorial goes on to the base method.
    if (LevelCounter() == 0 && _isPlayingFirstTuto && !IsTutorialCompleted(Tuto1Id)) {
        SetTutorialCompleted(Tuto1Id);
        BaseGameManager::ReloadScene();
        return;
    }
    BaseTutorialService::EndTutorial();
}

// Grows the stacks and the task panel into view on the first normal level after the tutorial, with
// the game paused for the same time.
void TutorialService::SmoothTransition() {
    for (HexTileBase* cell : _gridService->TileBaseList()) {
        if (cell->IsEmpty()) continue;
        _hexManager->TurnOffJelly(*cell, 0);
        // The animation can outlast the cell, so its end handler checks a reference before turning
        // the jelly back on.
        engine::Ref<HexTileBase> ref = cell;
        TileBaseAnimUtility::PlaySpawn(*cell, SmoothTransitionSeconds).OnComplete([this, ref] {
            if (ref) _hexManager->TurnOnJelly(*ref);
        });
    }
    if (engine::RectTransform* panel = _taskService->TaskPanel()) {
        panel->transform().SetLocalScale(engine::Vec3::Zero());
        engine::DOScale(panel->transform(), 1, SmoothTransitionSeconds).BindTo(Life());
    }
    _gameManager->Pause();
    engine::Tweens::DelayedCall(SmoothTransitionSeconds, [this] {
        _gameManager->Resume();
    }).BindTo(Life());
}

}  // namespace game
