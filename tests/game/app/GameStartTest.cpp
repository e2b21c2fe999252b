/*
 * Starts the whole game scene and checks the state it comes up in: which services are registered
 * and in what order, that a level is playing, and that stored counters survive a reload. The last
 * test prepares process-wide state before StartGame, namely the remote config source, the
 * analytics hooks and the saved preferences, because the start itself reads them. It then has to
 * put the remote config back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codebase/container/ServiceLocator.h"
#include "codebase/container/TypeName.h"
#include "game/app/GameManager.h"
#include "game/app/QuibAnalytics.h"
#include "game/level/PlayerInventory.h"
#include "support/GameFixture.h"
#include "tests/game/ui/UiSceneFixture.h"

using namespace engine;
using namespace game;

namespace {

class GameStartTest : public testing_support::GameFixture {};

TEST_F(GameStartTest, TheContainerRegistersTheServicesInTheirOrderAndStartsALevel) {
    // The error count runs on through the process, so the start is judged by its difference and
    // not by zero.
    int errors = ReportedErrorCount();
    StartGame();
    EXPECT_EQ(ReportedErrorCount(), errors);
    std::vector<std::string> names;
    for (auto type : Container().GetServiceLocator()->EntryTypes())
        names.push_back(codebase::TypeName(type));
    const std::vector<std::string> expected = {
        "PlayerInventory", "Inventory", "GameManager", "BaseGameManager", "LevelService",
        "BaseLevelService", "CoinService", "GridService", "HexTileManager",
        "HexTileDragController", "HexTileBoardController", "InputHandler", "CameraController",
        "UIService", "PopUpService", "TaskService", "ComboService", "PostProcessService",
        "SaveLoadService", "TutorialService", "BoosterService", "SettingsService",
        "ParticleService", "DebugService", "ToastService", "AudioService", "BaseSoundManager"};
    // The comparison is exact, so adding, removing or moving a registration means changing the
    // list above too.
    EXPECT_EQ(names, expected);
    auto& manager = Service<GameManager>();
    EXPECT_TRUE(manager.IsPlaying());
    ASSERT_NE(manager.CurrentLevel(), nullptr);
    EXPECT_EQ(manager.CurrentLevel()->Index, 0);
    EXPECT_EQ(QuibAnalytics::customLevel, 1) << "a first run reports level 1";
}

TEST_F(GameStartTest, AReloadBuildsFreshServicesAndKeepsStoredCounters) {
    StartGame();
    Service<PlayerInventory>().AddAmount<CoinItem>(-50);
    int loads = SceneManager::LoadCount();
    BaseGameManager::ReloadScene();
    engine.RunFrames(2);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    EXPECT_TRUE(Service<GameManager>().IsPlaying());
    // A fresh game holds 500 coins, and 500 - 50 = 450 shows that the new inventory read the
    // stored amount instead of starting over.
    EXPECT_EQ(Service<PlayerInventory>().GetAmount<CoinItem>(), 450);
}

TEST_F(GameStartTest, AnUnreadableMasterTextOnARunsFirstStartReportsThePlayersLevel) {
    auto remote = std::make_unique<testing_support::RemoteValues>();
    remote->texts["master_key"] = "{ not a master text";
    Sdk::SetRemoteConfig(std::move(remote));
    // Reset after the new source is in place, so that the next use of the helper reads the master
    // text from it.
    RCHelper::Reset();
    QuibAnalytics::Reset();  // nothing is left of an earlier start in this run
    QuibAnalytics::levelItemAmount = nullptr;
    QuibAnalytics::coinItemAmount = nullptr;
    CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 7);
    StartGame();
    std::vector<int> levels;
    for (const AnalyticsEvent& e : analytics->Events())
        if (e.name == "rc_fail") levels.push_back(e.level);
    // The stored counter 7 plus one. With no level counter hooked up the level would be 1, so 8
    // shows that the start connects the inventory before the master text is read.
    EXPECT_EQ(levels, std::vector<int>{8});
    SceneManager::Unload();
    Sdk::SetRemoteConfig(nullptr);
    RCHelper::Reset();
}

}  // namespace
