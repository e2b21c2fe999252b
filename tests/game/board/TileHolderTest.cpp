/*
 * Checks how a cell keeps its stack: where a tile at a given index stands, which tiles form the
 * top run, and which events fire as tiles move, leave or are cleared. The tests take one-cell
 * boards from NewCell, fill them through tiles.Stack with colour codes listed bottom first, and
 * read the cell back. Event handlers are added only after stacking, so the tiles placed as setup
 * never show up in the counts and logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/TileBaseExtensions.h"
#include "game/spawn/HexTileManager.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace game;

namespace {

class TileHolderTest : public board_testing::BoardFixture {
protected:
    // TileHeight is static and so shared with other tests in the process; setting it here fixes it
    // before each test body. The expected heights follow from 0.3: an ordinary slot is 0.3 with
    // its centre at 0.15, a special slot 0.6 with its centre at 0.3.
    TileHolderTest() { HexTileManager::TileHeight = 0.3f; }
    HexTileBase& NewCell() {
        boards.emplace_back(std::make_unique<board_testing::SmallBoard>(
            templates, codebase::Vec3Int{1, 1, 1}, std::vector<codebase::Vec3Int>{{0, 0, 0}}));
        return boards.back()->At(0, 0);
    }
    // Owns the boards until the test ends, because NewCell hands out references into them. The
    // pointers may move when the vector grows but the boards do not, so a test can hold two cells
    // at once.
    std::vector<std::unique_ptr<board_testing::SmallBoard>> boards;
};

TEST_F(TileHolderTest, PlacePositionsStackOrdinarySlotsAndDoubleSpecialOnes) {
    struct Case {
        std::vector<int> stack;
        int index, color;
        float expectedHeight;  // above the place point
        const char* why;
    };
    // The last case sums slots that hold no tile yet: one real slot and two empty ones at 0.3 each
    // give 0.9, plus half a slot of 0.15 makes 1.05.
    const Case cases[] = {
        {{}, 0, 1, 0.15f, "an ordinary tile's centre is half a slot up"},
        {{},
         0,
         ButterflyColor,
         0.3f,
         "a special tile's centre is in the middle of its double slot"},
        {{ButterflyColor, 1}, 2, 1, 1.05f, "0.15 + 0.6 for the butterfly + 0.3"},
        {{ButterflyColor, 1}, 2, ButterflyColor, 1.2f, "a butterfly there stands higher"},
        {{ImmovableBallColor}, 1, 2, 0.75f, "the ball's slot is double too"},
        {{1}, 3, 1, 1.05f, "slots above the top count as ordinary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HexTileBase& cell = NewCell();
        tiles.Stack(cell, c.stack);
        engine::Vec3 foot = cell.placePoint->Position();
        engine::Vec3 at = cell.GetPlacePositionForIndex(c.index, c.color);
        EXPECT_NEAR(at.y - foot.y, c.expectedHeight, 1e-5f);
        EXPECT_FLOAT_EQ(at.x, foot.x);
        EXPECT_FLOAT_EQ(at.z, foot.z);
        // GetTopPlacePoint can only agree when the index is the next free slot, so the last case,
        // index 3 over a single tile, skips this check.
        if (c.index == cell.TileCount()) {
            EXPECT_EQ(cell.GetTopPlacePoint(c.color).y, at.y);
        }
    }
}

TEST_F(TileHolderTest, TheTopRunIsTheTopTileAndItsSameColouredTilesBelow) {
    struct Case {
        std::vector<int> stackBottomFirst;
        std::vector<int> expectedRun;
        const char* why;
    };
    const Case cases[] = {
        {{}, {}, "empty cell"},
        {{4}, {4}, "a single tile"},
        {{0, 0, 1, 1, 1}, {1, 1, 1}, "stops at the colour change"},
        {{2, 2, 2}, {2, 2, 2}, "a pure stack is all run"},
        {{1, 1, ButterflyColor}, {ButterflyColor}, "a special tile is a code of its own"},
        {{ImmovableBallColor, 3, 1, 3}, {3}, "equal colours further down do not count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HexTileBase& cell = NewCell();
        std::vector<HexTile*> stack = tiles.Stack(cell, c.stackBottomFirst);
        std::vector<HexTile*> run = TileBaseExtensions::GetSameColorTopTiles(cell);
        std::vector<int> colors;
        for (HexTile* tile : run) colors.push_back(tile->ColorIndex());
        EXPECT_EQ(colors, c.expectedRun);
        // back() on an empty vector is undefined, so the empty cell stops at the colour
        // comparison.
        if (!run.empty()) {
            // Colours cannot tell equal tiles apart; comparing the pointer is what pins the order
            // of a run such as {1, 1, 1}.
            EXPECT_EQ(run.back(), cell.TopTile()) << "bottom first, the top tile last";
        }
    }
}

TEST_F(TileHolderTest, TransferringARunMovesItOnTopInOrderWithOneEventPairPerTile) {
    HexTileBase& source = NewCell();
    HexTileBase& target = NewCell();
    std::vector<HexTile*> sourceTiles = tiles.Stack(source, {0, 1, 1, 1});
    tiles.Stack(target, {2});
    std::vector<HexTile*> run = TileBaseExtensions::GetSameColorTopTiles(source);
    std::vector<std::string> log;  // which tile of the run, and the stack's count at the event
    // The returned handler copies `what`, a parameter that is gone once record returns, and refers
    // to run, log and the cell, which outlive the transfer.
    auto record = [&](const char* what, HexTileBase& cell) {
        return [&, what](HexTile* tile) {
            auto i = std::find(run.begin(), run.end(), tile) - run.begin();
            log.push_back(what + std::to_string(i) + "@" + std::to_string(cell.TileCount()));
        };
    };
    source.OnTileRemoved.Add(record("-", source));
    target.OnTileAdded.Add(record("+", target));

    TileUtility::TransferTiles(run, target);

    EXPECT_EQ(board_testing::Colors(source), (std::vector<int>{0}));
    EXPECT_EQ(board_testing::Colors(target), (std::vector<int>{2, 1, 1, 1}));
    // Skips the tile the target already held and compares pointers, so the very same tile objects
    // must have moved.
    EXPECT_EQ(std::vector<HexTile*>(target.HoldingTiles().begin() + 1, target.HoldingTiles().end()),
              run)
        << "the run keeps its order";
    for (HexTile* tile : run) EXPECT_EQ(tile->TileBase(), &target);
    EXPECT_EQ(sourceTiles[0]->TileBase(), &source);
    // Each tile leaves before it arrives: the counts are taken inside the handlers.
    EXPECT_EQ(log, (std::vector<std::string>{"-0@3", "+0@2", "-1@2", "+1@3", "-2@1", "+2@4"}));
}

TEST_F(TileHolderTest, RemovingATileThatIsNotInTheStackRaisesNothing) {
    HexTileBase& cell = NewCell();
    HexTileBase& other = NewCell();
    tiles.Stack(cell, {1, 2});
    HexTile* stranger = tiles.Stack(other, {3}).front();
    int removed = 0;
    cell.OnTileRemoved.Add([&](HexTile*) { ++removed; });
    cell.RemoveTile(stranger);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(cell.TileCount(), 2);
    // Clearing raises the removal event once for each tile, which takes the counter from 0 to 2.
    cell.ClearTiles();
    EXPECT_EQ(removed, 2);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_THROW(cell.TopTile(), engine::ProgrammingError);
}

TEST_F(TileHolderTest, LeavingAListOfTilesGoesFromTheLastToTheFirst) {
    HexTileBase& cell = NewCell();
    std::vector<HexTile*> stack = tiles.Stack(cell, {1, 2, 3});
    std::vector<int> order;
    cell.OnTileRemoved.Add([&](HexTile* tile) { order.push_back(tile->ColorIndex()); });
    TileUtility::LeaveBase(stack);
    // The stack was built as 1, 2, 3, so each tile is the top one at the moment it leaves.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    // Leaving does not reset TileBase, so that pointer alone does not tell whether a tile is still
    // in the stack.
    EXPECT_EQ(stack[0]->TileBase(), &cell) << "a tile remembers the stack it left";
}

}  // namespace
