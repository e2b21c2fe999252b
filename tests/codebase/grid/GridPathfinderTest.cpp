/*
 * Checks the path search over a grid: its cost function, the exact path it picks among equals, and
 * its handling of blocked or foreign cells. FindPath takes neighbours from the grid, scores them
 * with the cost so far plus the estimate to the goal, and returns the cells from start to end,
 * both included. An empty result means that no path exists. The expected paths depend on the
 * grid's neighbour order as well as on the costs, so a change to either can alter them.
 */
#include "codebase/grid/GridPathfinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Error.h"
#include "support/PrintVec3Int.h"

using namespace codebase;

namespace {

TEST(GridPathfinderTest, DistanceCostWeighsAxisAndDiagonalDifferences) {
    struct Case {
        Vec3Int a, b;
        int cost;
    };
    // The costs fit a sum over two pairs of axes, x with y and z with y, where a pair costs 14 for
    // each step both share and 10 for each step left over. For differences (2,1,3) that gives 14 +
    // 10 = 24 and 14 + 20 = 34, together 58. A lone step in y is left over in both pairs and costs
    // 20. A step in both x and z gets no discount: 10 + 10 = 20.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 0},  {{0, 0, 0}, {1, 0, 0}, 10}, {{0, 0, 0}, {0, 0, 1}, 10},
        {{0, 0, 0}, {1, 0, 1}, 20}, {{3, 0, 2}, {0, 0, 0}, 50}, {{0, 0, 0}, {1, 1, 0}, 24},
        {{0, 0, 0}, {0, 1, 1}, 24}, {{0, 0, 0}, {1, 1, 1}, 28}, {{2, 1, 3}, {0, 0, 0}, 58},
        {{0, 2, 0}, {0, 0, 0}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.a.x << c.a.y << c.a.z << " to " << c.b.x << c.b.y << c.b.z);
        EXPECT_EQ(GridPathfinder::GetDistanceCost(c.a, c.b), c.cost);
        EXPECT_EQ(GridPathfinder::GetDistanceCost(c.b, c.a), c.cost);
    }
}

// The expected paths were traced by hand through the search: open list in insertion order,
// the earliest smallest f taken first, a neighbour updated only on a strictly smaller g.
TEST(GridPathfinderTest, PathsFollowTheCostAndTieRules) {
    struct Case {
        GridType type;
        Vec3Int size;
        Vec3Int start, end;
        bool diagonalAllowed;
        std::vector<Vec3Int> avoided;
        std::vector<Vec3Int> path;
        const char* why;
    };
    const auto hex = GridType::HexagonVertical;
    // A hexagon diagonal costs 20, as much as two axis steps, so ties are common. From (0,0,0) to
    // (1,0,2) the route over (0,0,1) costs 10 + 20 = 30, and so does one over (1,0,0) and (1,0,1).
    // In the three-dimensional case the step right scores f = 10 + 24 = 34 and the step up 20 + 20
    // = 40, so right is expanded first.
    const Case cases[] = {
        {hex,
         {4, 1, 3},
         {0, 0, 0},
         {3, 0, 0},
         true,
         {},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
         "straight along a row"},
        {hex,
         {4, 1, 3},
         {0, 0, 0},
         {1, 0, 2},
         true,
         {},
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}},
         "tie: (0,0,1) is opened before (1,0,1) and reaches the goal first with the same g; the "
         "later equal offer through (1,0,1) does not replace it"},
        {hex,
         {4, 1, 3},
         {0, 0, 0},
         {1, 0, 2},
         false,
         {},
         {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}},
         "the same goal without diagonals: first found among equals, right before forward"},
        {hex,
         {3, 1, 3},
         {0, 0, 0},
         {2, 0, 0},
         true,
         {{1, 0, 0}},
         {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 0}},
         "around a blocked cell; of two open cells with f 40 the earlier is expanded first"},
        {hex,
         {3, 1, 3},
         {0, 0, 0},
         {2, 0, 0},
         true,
         {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}},
         {},
         "a blocked column cuts the board: no path"},
        {hex, {3, 1, 3}, {0, 0, 0}, {2, 0, 0}, true, {{2, 0, 0}}, {}, "an avoided goal"},
        {hex, {3, 1, 3}, {1, 0, 1}, {1, 0, 1}, true, {}, {{1, 0, 1}}, "start is the goal"},
        {hex,
         {3, 1, 3},
         {1, 0, 1},
         {1, 0, 1},
         true,
         {{1, 0, 1}},
         {{1, 0, 1}},
         "the start is never tested against the avoid condition"},
        {GridType::Square,
         {2, 2, 2},
         {0, 0, 0},
         {1, 1, 1},
         false,
         {},
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}},
         "three dimensions: a step up costs 20, so the search goes right first and climbs once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BaseGrid3D grid(c.size, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, c.type);
        auto avoid = [&](const BaseCell& cell) {
            for (Vec3Int index : c.avoided)
                if (cell.Index() == index) return true;
            return false;
        };
        // The cells are compared by index below, which makes a failure readable and also checks
        // their order.
        auto path = GridPathfinder::FindPath(grid, grid.GetCell(c.start), grid.GetCell(c.end),
                                             c.diagonalAllowed, avoid);
        std::vector<Vec3Int> indices;
        for (const BaseCell* cell : path) indices.push_back(cell->Index());
        EXPECT_EQ(indices, c.path);
    }
}

TEST(GridPathfinderTest, ConsecutivePathCellsAreNeighbours) {
    BaseGrid3D grid({7, 1, 8}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, GridType::HexagonVertical);
    // Blocks column 3 in rows 0 to 6. The grid has 8 rows and a step changes x by at most 1, so
    // the path has to go through the one gap at (3,0,7).
    auto rock = [](const BaseCell& c) { return c.Index().x == 3 && c.Index().z < 7; };
    auto path =
        GridPathfinder::FindPath(grid, grid.GetCell(0, 0, 0), grid.GetCell(6, 0, 0), true, rock);
    // Fatal on failure, because front() and back() must not be called on an empty vector.
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), &grid.GetCell(0, 0, 0));
    EXPECT_EQ(path.back(), &grid.GetCell(6, 0, 0));
    // Starts at 1 so that a previous cell exists; the start cell itself is not tested against the
    // rock.
    for (size_t i = 1; i < path.size(); ++i) {
        auto neighbors = grid.GetNeighbors(*path[i - 1], true);
        EXPECT_NE(std::find(neighbors.begin(), neighbors.end(), path[i]), neighbors.end());
        EXPECT_FALSE(rock(*path[i]));
    }
}

TEST(GridPathfinderTest, CellsOfAnotherGridAreAProgrammingError) {
    BaseGrid3D a({2, 1, 2}, {1, 1, 1}, {}, {}, GridType::Square);
    BaseGrid3D b({2, 1, 2}, {1, 1, 1}, {}, {}, GridType::Square);
    // Index (1,0,1) exists in both grids, so the error depends on which grid the goal cell belongs
    // to and not on its range.
    EXPECT_THROW(GridPathfinder::FindPath(a, a.GetCell(0, 0, 0), b.GetCell(1, 0, 1), true),
                 engine::ProgrammingError);
}

}  // namespace
