/*
 * Builds the object tree of the game scene in code. A root object gets one child per service, and
 * between those steps content installers are given the services whose content they set up. Nothing
 * here starts the game: the container component, added to the root at the end, does that from its
 * Start. The order follows the pointers: a service has to be created before the installer that
 * takes it.
 */
#include "game/app/GameScene.h"

#include "codebase/ui/BaseSoundManager.h"
#include "codebase/ui/ToastService.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameContainer.h"
#include "game/app/GameContent.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GridService.h"
#include "game/boosters/BoosterContent.h"
#include "game/boosters/BoosterService.h"
#include "game/boosters/CoinService.h"
#include "game/goals/GoalsContent.h"
#include "game/goals/TaskService.h"
#include "game/level/LevelService.h"
#include "game/level/SaveLoadService.h"
#include "game/play/CameraController.h"
#include "game/play/ComboContent.h"
#include "game/play/ComboService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"
#include "game/play/PlaySceneContent.h"
#include "game/spawn/HexTileManager.h"
#include "game/tutorial/TutorialContent.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/AudioService.h"
#include "game/ui/DebugService.h"
#include "game/ui/ParticleService.h"
#include "game/ui/PopUpService.h"
#include "game/ui/PostProcessService.h"
#include "game/ui/SettingsService.h"
#include "game/ui/UIService.h"
#include "game/ui/UiContent.h"

namespace game {

namespace {

// Each scene-object service on a child object of the container, named after it.
template <class T>
T* AddService(engine::Scene& scene, engine::GameObject& container, const char* name) {
    // The component is returned so that the caller can fill its public fields before the container
    // installs it.
    return scene.Create(name, &container.transform())->AddComponent<T>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    const GameContent& content = LoadGameContent();
    engine::GameObject* root = scene.Create("GameContainer");
    auto* levels = AddService<LevelService>(scene, *root, "LevelService");
    // The lists are plain fields, so they have to be set before the container's Start installs the
    // service.
    levels->allLevels = content.levels;
    levels->bossLevels = content.bossLevels;
    AddService<CoinService>(scene, *root, "CoinService");
    auto* grid = AddService<GridService>(scene, *root, "GridService");
    auto* tileManager = AddService<HexTileManager>(scene, *root, "HexTileManager");
    // Needs both services, since it gives the cell template to the grid, and the palette and tile
    // templates to the tile manager.
    InstallBoardContent(scene, *grid, *tileManager);
    AddService<HexTileDragController>(scene, *root, "HexTileDragController");
    AddService<HexTileBoardController>(scene, *root, "HexTileBoardController");
    AddService<InputHandler>(scene, *root, "InputHandler");
    AddService<CameraController>(scene, *root, "CameraController");
    InstallPlayContent(scene);
    AddService<UIService>(scene, *root, "UIService");
    AddService<PopUpService>(scene, *root, "PopUpService");
    // The service is created while the argument is evaluated, so it exists before the installer's
    // body runs.
    InstallGoalsContent(scene, *AddService<TaskService>(scene, *root, "TaskService"));
    InstallComboContent(scene, *AddService<ComboService>(scene, *root, "ComboService"));
    AddService<PostProcessService>(scene, *root, "PostProcessService");
    AddService<SaveLoadService>(scene, *root, "SaveLoadService");
    AddService<TutorialService>(scene, *root, "TutorialService");
    AddService<BoosterService>(scene, *root, "BoosterService");
    AddService<SettingsService>(scene, *root, "SettingsService");
    AddService<ParticleService>(scene, *root, "ParticleService");
    AddService<DebugService>(scene, *root, "DebugService");
    AddService<codebase::ToastService>(scene, *root, "ToastService");
    AddService<AudioService>(scene, *root, "AudioService");
    // These three take the root instead of one service; by now every service object hangs under
    // it.
    UiContent::Install(scene, *root);
    BoosterContent::Install(scene, *root);
    TutorialContent::Install(scene, *root);
    // Last: its Start installs the services once every object of the scene exists.
    root->AddComponent<GameContainer>();
}

void RegisterGameScene() {
    // Passes the function and not a finished scene, so each load builds a fresh tree.
    engine::SceneManager::Register(GameSceneName, BuildGameScene);
}

}  // namespace game
