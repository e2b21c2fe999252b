// The save through real play: drags through the input path, the application closed, and the
// next start showing the same stacks and move count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/board/BoardJson.h"
#include "game/goals/TaskService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/PlayFixture.h"

namespace {

using namespace game;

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
        for (HexTileBase* c : Service<GridService>().TileBaseList())
            if (!c->IsEmpty() && c->BottomTile()->ColorIndex() != -3) from = c;
        ASSERT_NE(from, nullptr);
        DragStack(*from, FreeCell());
        auto& board = Service<HexTileBoardController>();
        ASSERT_TRUE(engine.RunUntil([&] { return !board.IsPlaying() && Input().IsInputsOn(); }, 3000));
    }
};

TEST_F(SaveRealPlayTest, ClosingMidLevelAndStartingAgainShowsTheSameBoard) {
    engine::CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 3);
    StartGame();
    OneMove();
    OneMove();
    ASSERT_TRUE(Service<GameManager>().IsPlaying()) << "the level is still running";
    nlohmann::json before = Stacks();
    auto tasksBefore = Service<TaskService>().RemainingColorDictionary();
    engine.Quit();
    StartGame();
    EXPECT_EQ(Stacks(), before);
    EXPECT_EQ(Drag().MoveCount(), 2);
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary(), tasksBefore);
    EXPECT_EQ(Service<GameManager>().CurrentLevel()->Index, 3);
}

}  // namespace
