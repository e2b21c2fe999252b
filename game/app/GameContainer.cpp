/*
 * Brings the game scene up in one pass when it starts. Start makes the container known to the
 * ContainerManager and runs Install, which applies device settings, registers the services,
 * initialises them together and only then begins the level. Services refer to one another by type,
 * so registration has to be complete before initialisation.
 */
#include "game/app/GameContainer.h"

#include "codebase/container/ContainerManager.h"
#include "codebase/pool/Pool.h"
#include "codebase/ui/BaseSoundManager.h"
#include "codebase/ui/ToastService.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/tween/Tween.h"
#include "game/app/GameManager.h"
#include "game/app/QuibAnalytics.h"
#include "game/app/RCListener.h"
#include "game/board/GridService.h"
#include "game/boosters/BoosterService.h"
#include "game/boosters/CoinService.h"
#include "game/goals/TaskService.h"
#include "game/level/LevelService.h"
#include "game/level/PlayerInventory.h"
#include "game/level/SaveLoadService.h"
#include "game/play/CameraController.h"
#include "game/play/ComboService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"
#include "game/spawn/HexTileManager.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/AudioService.h"
#include "game/ui/DebugService.h"
#include "game/ui/ParticleService.h"
#include "game/ui/PopUpService.h"
#include "game/ui/PostProcessService.h"
#include "game/ui/SettingsService.h"
#include "game/ui/UIService.h"

namespace game {

void GameContainer::Start() {
    // Before Install, so the container can be found through the manager while its services
    // initialise.
    codebase::ContainerManager::AddContainer(this);
    Install();
}

void GameContainer::Install() {
    engine::DeviceSettings::neverSleep = true;
    Container::Install();
    RCListener::Init();
    codebase::Pool::Init();
    engine::DeviceSettings::multiTouchEnabled = false;
    engine::DeviceSettings::orientation = engine::ScreenOrientation::Portrait;
    engine::DeviceSettings::targetFrameRate = 60;
    engine::DeviceSettings::vSyncCount = 0;
    engine::Tweens::SetCapacity(3000, 500);
    RegisterServices();
    // Comes after every registration, so a service can depend on one that is listed after it.
    GetServiceLocator()->InitAll(*this);
    // The inventory counts levels from 0 and the analytics from 1: a stored 4 is reported as level
    // 5.
    QuibAnalytics::customLevel = Resolve<PlayerInventory>()->GetAmount<LevelItem>() + 1;
    // Asks the level service for a level and hooks the drag controller's OnDragStart, so both must
    // be initialised by now.
    Resolve<GameManager>()->NewGame();
    // Raised after NewGame, so listeners find the level already started.
    OnInstall.Raise();
}

// The order is the installation order, and so the order of every event's handlers.
void GameContainer::RegisterServices() {
    // The type in brackets is the base the service is also known by: BaseGameManager, for one,
    // names its level service only as BaseLevelService. Moving a line here changes which service
    // hears an event first.
    RegisterAs<PlayerInventory>(typeid(codebase::Inventory));
    RegisterAs<GameManager>(typeid(BaseGameManager));
    RegisterMonoAs<LevelService>(typeid(BaseLevelService));
    RegisterMono<CoinService>();
    RegisterMono<GridService>();
    RegisterMono<HexTileManager>();
    RegisterMono<HexTileDragController>();
    RegisterMono<HexTileBoardController>();
    RegisterMono<InputHandler>();
    RegisterMono<CameraController>();
    RegisterMono<UIService>();
    RegisterMono<PopUpService>();
    RegisterMono<TaskService>();
    RegisterMono<ComboService>();
    RegisterMono<PostProcessService>();
    RegisterMono<SaveLoadService>();
    RegisterMono<TutorialService>();
    RegisterMono<BoosterService>();
    RegisterMono<SettingsService>();
    RegisterMono<ParticleService>();
    RegisterMono<DebugService>();
    RegisterMono<codebase::ToastService>();
    RegisterMonoAs<AudioService>(typeid(codebase::BaseSoundManager));
}

}  // namespace game
