// The save through real play: drags through the input path, the application closed, and the
// next start showing the same stacks and move count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/board/BoardJson.h"
#include "game/goals/TaskService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/PlayFixture.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/UIService.h"
#include "tests/game/ui/UiSceneFixture.h"

namespace {

using namespace game;

// Plays the level with dragged stacks instead of the direct calls of the save fixture, closes the
// application and compares the next start with what was on the board before. OneMove returns only
// when the action has ended and input is on again, so a Quit after it finds a completed action to
// save. The boss tests add a remote boss list on top, to show that a restored boss level is still
// counted as the same boss.
class SaveRealPlayTest : public testing_support::PlayFixture {
protected:
    // Stacks only: a restored level opens previews of its own.
    nlohmann::json Stacks() {
        nlohmann::json stacks = nlohmann::json::array();
        for (const auto& cell : BoardCellsJson(Service<GridService>()))
            stacks.push_back({cell["x"], cell["z"], cell["tiles"]});
        return stacks;
    }
    // Drags the first movable stack onto a free cell and waits for the action to end.
    void OneMove() {
        HexTileBase* from = nullptr;
        // Each match replaces the one before, so the stack dragged is the last movable one in the
        // list.
        for (HexTileBase* c : Service<GridService>().TileBaseList())
            if (!c->IsEmpty() && c->BottomTile()->ColorIndex() != -3) from = c;
        ASSERT_NE(from, nullptr);
        DragStack(*from, FreeCell());
        auto& board = Service<HexTileBoardController>();
        ASSERT_TRUE(
            engine.RunUntil([&] { return !board.IsPlaying() && Input().IsInputsOn(); }, 3000));
    }
};

TEST_F(SaveRealPlayTest, ClosingMidLevelAndStartingAgainShowsTheSameBoard) {
    engine::CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 3);
    StartGame();
    OneMove();
    OneMove();
    ASSERT_TRUE(Service<GameManager>().IsPlaying()) << "the level is still running";
    nlohmann::json before = Stacks();
    // A copy, not a reference: the service it comes from goes with the scene at the quit.
    auto tasksBefore = Service<TaskService>().RemainingColorDictionary();
    engine.Quit();
    StartGame();
    EXPECT_EQ(Stacks(), before);
    EXPECT_EQ(Drag().MoveCount(), 2);
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary(), tasksBefore);
    EXPECT_EQ(Service<GameManager>().CurrentLevel()->Index, 3);
}

// The first boss comes at level number 10.
class SaveRealPlayBossTest : public SaveRealPlayTest {
protected:
    SaveRealPlayBossTest() {
        auto remote = std::make_unique<testing_support::RemoteValues>();
        remote->texts["_bossLevelList"] = "9,10";
        engine::Sdk::SetRemoteConfig(std::move(remote));
        RCHelper::Reset();
    }
    // Runs before the base fixture's destructor, so the scene has to be unloaded here, ahead of
    // the remote values it was started with.
    ~SaveRealPlayBossTest() override {
        engine::SceneManager::Unload();
        engine::Sdk::SetRemoteConfig(nullptr);
        RCHelper::Reset();
    }
};

TEST_F(SaveRealPlayBossTest, ARestoredBossLevelKeepsItsBossNumber) {
    engine::CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 9);
    StartGame();
    auto& ui = Service<UIService>();
    ASSERT_TRUE(Service<GameManager>().CurrentLevel()->IsBossLevel);
    ASSERT_EQ(ui.InGame()->levelText->GetText(), "BOSS LEVEL 1");
    ui.InGame()->PlayBossLevelClicked();
    OneMove();
    engine.Quit();

    StartGame();
    auto level = Service<GameManager>().CurrentLevel();
    EXPECT_EQ(Drag().MoveCount(), 1) << "restored";
    EXPECT_TRUE(level->IsBossLevel);
    // The index counts bosses from 0, not levels: the counter is 9, yet this is boss 0, shown as
    // number 1.
    EXPECT_EQ(level->Index, 0);
    EXPECT_EQ(Service<UIService>().InGame()->levelText->GetText(), "BOSS LEVEL 1");
    // Drops the events of both starts and the move, so the list below holds only what the win
    // sends and must be exactly one event.
    analytics->Clear();
    Service<GameManager>().Win();
    std::vector<std::string> names;
    for (const engine::AnalyticsEvent& e : analytics->Events()) names.push_back(e.name);
    EXPECT_EQ(names, std::vector<std::string>{"boss_level_1_completed"});
}

}  // namespace
