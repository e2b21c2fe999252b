/*
 * Runs the real game scene on small levels and checks the grid service from building the board to
 * judging it. The first tests cover which cells are made, where they stand, who their neighbours
 * are and how paths run over them. The later ones put stacks and previews on cells and check when
 * the board counts as full, whether a playable stack is left, and which stacks go when space is
 * opened up. Each test has to start its level before it touches a cell, because cells, services
 * and the tile maker belong to the started scene.
 */
#include "game/board/GridService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "codebase/grid/GridPathfinder.h"
#include "game/app/GameManager.h"
#include "game/play/HexTileBoardController.h"
#include "support/PrintVec3Int.h"
#include "tests/game/board/BoardSceneFixture.h"

using namespace game;
using codebase::Vec3Int;

namespace {

class GridServiceTest : public board_testing::BoardSceneFixture {
protected:
    static std::vector<Vec3Int> Indices(const std::vector<HexTileBase*>& cells) {
        std::vector<Vec3Int> indices;
        for (const HexTileBase* cell : cells) indices.push_back(cell->Cell()->Index());
        return indices;
    }
    // Raises the event that ends a player's action, so the services subscribed to it react in
    // their own order, without a move being played.
    void EndAction() { Service<HexTileBoardController>().OnPlayerActionEnded.Raise(); }
    GameManager& Manager() { return Service<GameManager>(); }
};

TEST_F(GridServiceTest, ARectangleBoardHasItsRowsCentredAndHalfColumnsInEvenRowsOnly) {
    struct Case {
        float sizeX;
        int sizeY;
        std::vector<int> cellsPerRow;
        const char* why;
    };
    // A half in the width is what shortens the odd rows: 5.5 gives 6 columns with 5 cells in rows
    // 1, 3 and 5, hence 4 * 6 + 3 * 5 = 39 cells. A whole width of 5 keeps 5 cells in every row.
    const Case cases[] = {
        {5.5f, 7, {6, 5, 6, 5, 6, 5, 6}, "6 x 7, rows 1, 3 and 5 one short: 39 cells"},
        {4.5f, 5, {5, 4, 5, 4, 5}, "the shipped first level's board"},
        {5, 3, {5, 5, 5}, "a whole width: odd rows lean half a cell right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StartLevel(Board(c.sizeX, c.sizeY));
        const auto& list = Grid().TileBaseList();
        // The grid is as wide as its longest row, so 5.5 rounds up to 6, and short rows leave
        // their last grid position without a board cell.
        EXPECT_EQ(Grid().Grid()->Size(), (Vec3Int{static_cast<int>(std::ceil(c.sizeX)), 1,
                                                  static_cast<int>(c.cellsPerRow.size())}));
        // The list runs column by column, so grouping by row yields each row's x values from left
        // to right, and front and back are its two ends.
        std::map<int, std::vector<float>> rowX;
        for (const HexTileBase* cell : list)
            rowX[cell->Cell()->Index().z].push_back(cell->transform().Position().x);
        for (size_t z = 0; z < c.cellsPerRow.size(); ++z) {
            SCOPED_TRACE(z);
            const std::vector<float>& xs = rowX[static_cast<int>(z)];
            ASSERT_EQ(xs.size(), static_cast<size_t>(c.cellsPerRow[z]));
            // Only odd rows of a whole-width board are off centre. Every cell there sits half a
            // cell to the right, so the two end positions add up to 2 * 0.5 = 1 instead of 0.
            float lean = c.sizeX == std::floor(c.sizeX) && z % 2 == 1 ? 0.5f : 0.0f;
            EXPECT_NEAR(xs.front() + xs.back(), 2 * lean, 1e-5f) << "centred on x = 0";
            EXPECT_NEAR(Cell(0, static_cast<int>(z)).transform().Position().z,
                        1.0f + 0.8660254f * z, 1e-5f)
                << "row 0 half the spawner distance forward, rows sqrt(3)/2 apart";
        }
        int total = 0;
        for (int n : c.cellsPerRow) total += n;
        ASSERT_EQ(list.size(), static_cast<size_t>(total));
        EXPECT_EQ(list[1]->Cell()->Index(), (Vec3Int{0, 0, 1})) << "columns outside, rows inside";
        EXPECT_EQ(list[1]->gameObject().Name(), "Hex(0,1)");
        // Equal sizes together with the lookups below show a one-to-one mapping: no two cells
        // share a collider and no collider is left over.
        EXPECT_EQ(Grid().TileBaseColliderDictionary().size(), list.size());
        for (HexTileBase* cell : list)
            EXPECT_EQ(Grid().TileBaseColliderDictionary().at(cell->HexCollider()), cell);
    }
}

// The order matters as well as the set, because the search for same-coloured groups visits
// neighbours in this order and so decides which cell joins first. Positions off the grid or
// without a board cell are skipped and leave no null entry.
TEST_F(GridServiceTest, NeighboursComeRightLeftThenTheDiagonalStepsOfTheirRow) {
    StartLevel(Board(5.5f, 7));
    struct Case {
        Vec3Int cell;
        std::vector<Vec3Int> expected;
        const char* why;
    };
    const Case cases[] = {
        {{2, 0, 2},
         {{3, 0, 2}, {1, 0, 2}, {2, 0, 3}, {2, 0, 1}, {1, 0, 3}, {1, 0, 1}},
         "even row: right, left, forward right, back right, forward left, back left"},
        {{2, 0, 3},
         {{3, 0, 3}, {1, 0, 3}, {2, 0, 4}, {2, 0, 2}, {3, 0, 4}, {3, 0, 2}},
         "odd row: right, left, forward left, back left, forward right, back right"},
        {{0, 0, 0}, {{1, 0, 0}, {0, 0, 1}}, "a corner of row 0 has no left and no back"},
        {{4, 0, 1},
         {{3, 0, 1}, {4, 0, 2}, {4, 0, 0}, {5, 0, 2}, {5, 0, 0}},
         "the end of a short row: its right is an empty grid position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Indices(Cell(c.cell.x, c.cell.z).Neighbors()), c.expected);
    }
}

TEST_F(GridServiceTest, ListedCellsAreCentredAndBadEntriesAreLeftOut) {
    // Of the five entries, (9, 0, 0) lies outside the 4 x 3 grid and the second (1, 0, 0) is a
    // duplicate, which leaves three cells.
    StartLevel(Board(4, 3, {{0, 0, 0}, {1, 0, 0}, {9, 0, 0}, {0, 0, 1}, {1, 0, 0}}));
    const auto& list = Grid().TileBaseList();
    EXPECT_EQ(Indices(list), (std::vector<Vec3Int>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}))
        << "in list order; outside the grid and listed twice are left out";
    // Centring uses the cells really made, not the grid's size. Row 0 stands at -0.5 and 0.5, and
    // the cell of row 1 leans half a cell right of -0.5 to 0, so the mean is 0.
    float sum = 0;
    for (const HexTileBase* cell : list) sum += cell->transform().Position().x;
    EXPECT_NEAR(sum / 3, 0.0f, 1e-5f);
    EXPECT_NEAR(Cell(0, 0).transform().Position().x, -0.5f, 1e-5f);
    EXPECT_NEAR(Cell(0, 1).transform().Position().x, 0.0f, 1e-5f);
    EXPECT_EQ(Indices(Cell(0, 1).Neighbors()), (std::vector<Vec3Int>{{0, 0, 0}, {1, 0, 0}}))
        << "(1, 1) is a grid position without a board cell";
    // Both kinds of miss give null: a position inside the grid that was not listed, and one beyond
    // its last row.
    EXPECT_EQ(Grid().GetTileBase({2, 0, 0}), nullptr);
    EXPECT_EQ(Grid().GetTileBase({0, 0, 7}), nullptr);

    // A list whose entries all fall outside the grid counts as no list, so the level still gets a
    // board, here 2 x 1 cells.
    StartLevel(Board(2, 1, {{5, 0, 5}}));
    EXPECT_EQ(Grid().TileBaseList().size(), 2u) << "nothing usable listed: the whole rectangle";
}

TEST_F(GridServiceTest, PathsThroughTheBoardWalkBoardCellsOnly) {
    // An equally short way from (0, 0, 0) to (2, 0, 2) runs over (1, 0, 0) and (1, 0, 1), which
    // are grid positions without a board cell. Only the predicate rules it out.
    StartLevel(Board(3, 3, {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {2, 0, 2}}));
    auto noBoardCell = [](const codebase::BaseCell& c) { return !c.HasItem<HexTileBase>(); };
    auto path = [&](Vec3Int from, Vec3Int to) {
        std::vector<Vec3Int> indices;
        for (const codebase::BaseCell* c :
             codebase::GridPathfinder::FindPath(*Grid().Grid(), *Cell(from.x, from.z).Cell(),
                                                *Cell(to.x, to.z).Cell(), true, noBoardCell))
            indices.push_back(c->Index());
        return indices;
    };
    EXPECT_EQ(path({0, 0, 0}, {2, 0, 2}),
              (std::vector<Vec3Int>{{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {2, 0, 2}}));
    // A path from a cell to itself holds that cell once and is not empty.
    EXPECT_EQ(path({1, 0, 2}, {1, 0, 2}), (std::vector<Vec3Int>{{1, 0, 2}}));
}

TEST_F(GridServiceTest, TheBoardIsFullWhenNoCellIsBothEmptyAndFreeOfAPreview) {
    struct Case {
        std::vector<int> stackOnA;
        bool previewOnA, previewOnB, full;
        const char* why;
    };
    const Case cases[] = {
        {{}, false, false, false, "an empty board"},
        {{1, 1}, false, false, false, "one cell is still free"},
        {{1, 1}, false, true, true, "the last free cell previews"},
        {{}, true, true, true, "two previews and no stack at all"},
        {{2}, true, true, true, "a previewing cell that got its stack still counts as taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A lost level stays lost, so each case starts a fresh one and is judged from a playing
        // state.
        StartLevel(Board(2, 1));
        // Clears the previews the running scene may have opened, so that just those of the case
        // count.
        for (HexTileBase* cell : Grid().TileBaseList()) cell->CloseNextPreview();
        // The stack goes on before the preview opens, which lets the last case have both on one
        // cell.
        tiles->Stack(Cell(0, 0), c.stackOnA);
        if (c.previewOnA) Cell(0, 0).OpenNextPreview({2}, engine::Color::White());
        if (c.previewOnB) Cell(1, 0).OpenNextPreview({2}, engine::Color::White());
        Grid().CheckForBoardFull();
        EXPECT_EQ(Manager().IsPlaying(), !c.full);
        if (c.full) {
            EXPECT_EQ(Manager().FailType, FailTypes::OutOfSpace);
            EXPECT_EQ(analytics->Events().back().kind, engine::AnalyticsEvent::Kind::LevelFailed);
        }
    }
}

// The end of an action has two listeners whose order matters here. One cell is free when the
// action ends; if fullness were tested before the tile manager reserves that cell, the level would
// go on with no room left.
TEST_F(GridServiceTest, PreviewsOpenedAtTheEndOfAnActionCountBeforeTheBoardIsTested) {
    StartLevel(Board(2, 1));
    for (HexTileBase* cell : Grid().TileBaseList()) cell->CloseNextPreview();
    tiles->Stack(Cell(0, 0), {1, 1});
    EndAction();  // the tile manager previews the last free cell first
    EXPECT_TRUE(Cell(1, 0).IsPreviewing());
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_EQ(Manager().FailType, FailTypes::OutOfSpace);
}

TEST_F(GridServiceTest, AFullBoardAfterAWinInTheSameActionChangesNothing) {
    StartLevel(Board(1, 1));
    Manager().Win();
    // The single cell is now taken, so the board is full by the same rule that fails the level in
    // the tests above. The win has already ended play, so FailType must not turn into OutOfSpace.
    tiles->Stack(Cell(0, 0), {1});
    EndAction();
    EXPECT_EQ(Manager().FailType, FailTypes::TimeUp);
    for (const auto& event : analytics->Events())
        EXPECT_NE(event.kind, engine::AnalyticsEvent::Kind::LevelFailed);
}

TEST_F(GridServiceTest, AStackIsPlayableUnlessItStandsOnABall) {
    StartLevel(Board(3, 1));
    struct Case {
        std::vector<std::vector<int>> stacks;  // cells (0, 0), (1, 0), (2, 0)
        bool playable, allEmpty;
        const char* why;
    };
    const Case cases[] = {
        {{}, false, true, "an empty board"},
        {{{ImmovableBallColor, 1, 1, 1}}, false, false, "the only stack stands on a ball"},
        {{{ImmovableBallColor}, {ImmovableBallColor, 2}}, false, false, "every stack on a ball"},
        {{{ImmovableBallColor, 1}, {}, {1}}, true, false, "one stack without a ball"},
        {{{ButterflyColor, 1}}, true, false, "a butterfly does not pin its stack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The level is started once for all cases, so the stacks of the case before are cleared
        // first. Cells beyond the end of a case's list stay empty.
        for (HexTileBase* cell : Grid().TileBaseList()) cell->ClearTiles();
        for (size_t i = 0; i < c.stacks.size(); ++i)
            tiles->Stack(Cell(static_cast<int>(i), 0), c.stacks[i]);
        EXPECT_EQ(Grid().IsThereAnyPlayableBase(), c.playable);
        EXPECT_EQ(Grid().IsAllBasesEmpty(), c.allEmpty);
    }
}

TEST_F(GridServiceTest, OpeningUpSpaceCrushesTheSmallestStacksFirst) {
    StartLevel(Board(5, 2));
    // Ten stacks for the ten cells of a 5 x 2 board, one more than the nine that are crushed. The
    // stack of 7 is the one left standing.
    const std::vector<int> sizes = {4, 1, 3, 1, 2, 6, 2, 5, 3, 7};
    for (size_t i = 0; i < sizes.size(); ++i)
        tiles->Stack(*Grid().TileBaseList()[i], std::vector<int>(static_cast<size_t>(sizes[i]), 1));
    std::vector<HexTileBase*> crushed;
    // This crusher only records the cells and leaves the tiles alone, so the counts read
    // afterwards are still those the order was chosen by.
    Grid().SetStackCrusher([&](HexTileBase& cell) { crushed.push_back(&cell); });
    Grid().OpenUpSpace();
    std::vector<int> crushedSizes;
    for (const HexTileBase* cell : crushed) crushedSizes.push_back(cell->TileCount());
    EXPECT_EQ(crushedSizes, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 5, 6}))
        << "9 of them, fewest first";
    // The two single tiles stand at list positions 1 and 3, so a sort that did not keep ties in
    // order could swap them.
    EXPECT_EQ(crushed[0], Grid().TileBaseList()[1]) << "equal counts keep board order";
    EXPECT_EQ(crushed[1], Grid().TileBaseList()[3]);
}

TEST_F(GridServiceTest, WithoutTheCrushBoosterOpeningUpSpaceEmptiesStacksAtOnce) {
    StartLevel(Board(5, 1));
    std::vector<HexTile*> removed = tiles->Stack(Cell(1, 0), {1, 2});
    tiles->Stack(Cell(3, 0), {3});
    int claims = 0;
    // Claims are counted to show that removal by this path is silent and does not count as tiles
    // collected by play.
    Service<HexTileBoardController>().OnClaim.Add([&](int, int) { ++claims; });
    Grid().SetStackCrusher({});  // the scene's crush booster installed its own
    Grid().OpenUpSpace();
    EXPECT_TRUE(Grid().IsAllBasesEmpty()) << "fewer stacks than the count: all of them go";
    for (HexTile* tile : removed)
        EXPECT_FALSE(tile->gameObject().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(claims, 0) << "nothing is reported";
}

}  // namespace
