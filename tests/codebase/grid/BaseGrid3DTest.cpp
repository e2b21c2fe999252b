/*
 * Checks the geometry and the neighbour lists of a three-dimensional grid in its square and
 * hexagonal forms. Size, gap, start point and start corner fix the centre of each cell at
 * construction, and ShiftPosition later moves the centres without touching the indices. Neighbours
 * are found by index offsets, and for hexagons the offsets depend on whether the row is odd. The
 * tests compare positions with a tolerance but neighbour lists exactly, order included. Lookups
 * outside the grid either return null or throw, depending on the method.
 */
#include "codebase/grid/BaseGrid3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Error.h"
#include "support/PrintVec3Int.h"

using namespace codebase;
using engine::Vec3;

namespace {

constexpr float Root3 = 1.7320508f;

std::vector<Vec3Int> Indices(const std::vector<BaseCell*>& cells) {
    std::vector<Vec3Int> indices;
    for (const BaseCell* c : cells) indices.push_back(c->Index());
    return indices;
}

// Centres are computed in float, so each axis is compared with a tolerance.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(BaseGrid3DTest, CellCentresFollowGapCornerAndRowPush) {
    struct Case {
        Vec3Int size;
        Vec3 gap, startPoint, startCorner;
        GridType type;
        Vec3Int index;
        Vec3 position;
        const char* why;
    };
    const Vec3 hexGap{1, 1, Root3 / 2};
    // On each axis the expected centre is start - (size - 1) * gap * (corner + 1) / 2 + index *
    // gap, so corner -1 starts at the start point, 0 is centred on it and 1 ends there. With size
    // 2, gap 2, start 5 and corner 1, index 0 lies at 5 - 2 + 0 = 3 and index 1 at 5. Hexagon
    // grids add half a gap to x in odd rows: size 3 centred on 0 starts at -1, and at -0.5 in row
    // 1.
    const Case cases[] = {
        {{3, 1, 2},
         hexGap,
         {0, 0, 1},
         {0, 0, -1},
         GridType::HexagonVertical,
         {0, 0, 0},
         {-1, 0, 1},
         "x centred on the start point, z starting at it"},
        {{3, 1, 2},
         hexGap,
         {0, 0, 1},
         {0, 0, -1},
         GridType::HexagonVertical,
         {2, 0, 0},
         {1, 0, 1},
         "last cell of an even row"},
        {{3, 1, 2},
         hexGap,
         {0, 0, 1},
         {0, 0, -1},
         GridType::HexagonVertical,
         {0, 0, 1},
         {-0.5f, 0, 1 + Root3 / 2},
         "odd rows are pushed half a cell right"},
        {{2, 2, 2},
         {2, 2, 2},
         {5, 5, 5},
         {1, 1, 1},
         GridType::Square,
         {1, 1, 1},
         {5, 5, 5},
         "corner 1: the grid ends at the start point"},
        {{2, 2, 2},
         {2, 2, 2},
         {5, 5, 5},
         {1, 1, 1},
         GridType::Square,
         {0, 0, 0},
         {3, 3, 3},
         "corner 1: the first cell lies one gap before it"},
        {{2, 1, 2},
         {2, 1, 2},
         {0, 0, 0},
         {0, 0, 0},
         GridType::Square,
         {0, 0, 1},
         {-1, 0, 1},
         "square grids push no row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BaseGrid3D grid(c.size, c.gap, c.startPoint, c.startCorner, c.type);
        const BaseCell& cell = grid.GetCell(c.index);
        ExpectNear(cell.Position(), c.position);
        EXPECT_EQ(cell.Size(), c.gap);
        EXPECT_EQ(cell.Index(), c.index);
        EXPECT_EQ(&cell.Grid(), &grid);
    }
}

TEST(BaseGrid3DTest, EveryIndexHoldsItsCellAndNothingOutsideDoes) {
    BaseGrid3D grid({6, 1, 7}, {1, 1, 1}, {0, 0, 0}, {0, 0, -1}, GridType::HexagonVertical);
    EXPECT_EQ(grid.CellMatrix().size(), 42u);
    for (const auto& cell : grid.CellMatrix()) EXPECT_EQ(&grid.GetCell(cell->Index()), cell.get());
    const BaseCell& corner = grid.GetCell(5, 0, 6);
    // Steps from the last cell in x and z; the grid has a single layer, so both y steps leave it
    // as well. GetNearbyCell answers null outside the grid, which suits probing at edges, while
    // GetCell treats such an index as an error.
    const Vec3Int outside[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}};
    for (Vec3Int offset : outside) EXPECT_EQ(grid.GetNearbyCell(corner, offset), nullptr);
    EXPECT_EQ(grid.GetNearbyCell(corner, {-5, 0, -6}), &grid.GetCell(0, 0, 0));
    EXPECT_THROW(grid.GetCell(6, 0, 0), engine::ProgrammingError);
    EXPECT_THROW(grid.GetCell(0, 0, -1), engine::ProgrammingError);
}

TEST(BaseGrid3DTest, NeighboursComeInTheFixedOrderAndStopAtEdges) {
    struct Case {
        GridType type;
        Vec3Int size;
        Vec3Int cell;
        bool includeDiagonal;
        std::vector<Vec3Int> avoided;
        std::vector<Vec3Int> expected;
        const char* why;
    };
    const auto hex = GridType::HexagonVertical;
    const auto square = GridType::Square;
    // The order is up, down, right, left, forward, back, then the diagonals; GridPathfinder's tie
    // cases depend on it. On a hexagon grid an odd row sits half a cell to the right, so its
    // diagonals have x + 1: (1,0,1) reaches (2,0,2) and (2,0,0). An even row uses x - 1 instead:
    // (1,0,2) reaches (0,0,1).
    const Case cases[] = {
        {hex,
         {3, 1, 3},
         {1, 0, 1},
         true,
         {},
         {{2, 0, 1}, {0, 0, 1}, {1, 0, 2}, {1, 0, 0}, {2, 0, 2}, {2, 0, 0}},
         "odd row: right, left, forward left, back left, forward right, back right"},
        {hex,
         {3, 1, 3},
         {1, 0, 2},
         true,
         {},
         {{2, 0, 2}, {0, 0, 2}, {1, 0, 1}, {0, 0, 1}},
         "even top row: no forward neighbours; diagonals lean left"},
        {hex,
         {3, 1, 3},
         {0, 0, 0},
         true,
         {},
         {{1, 0, 0}, {0, 0, 1}},
         "corner of row 0: no left, no back"},
        {hex,
         {3, 1, 3},
         {2, 0, 1},
         true,
         {},
         {{1, 0, 1}, {2, 0, 2}, {2, 0, 0}},
         "end of an odd row: its right-leaning diagonals lie outside"},
        {hex,
         {3, 1, 3},
         {1, 0, 0},
         false,
         {},
         {{2, 0, 0}, {0, 0, 0}, {1, 0, 1}},
         "without diagonals only the axis steps"},
        {hex,
         {3, 1, 3},
         {1, 0, 0},
         true,
         {{1, 0, 1}, {2, 0, 0}},
         {{0, 0, 0}, {0, 0, 1}},
         "avoided cells are left out"},
        {square,
         {3, 3, 3},
         {1, 1, 1},
         false,
         {},
         {{1, 2, 1}, {1, 0, 1}, {2, 1, 1}, {0, 1, 1}, {1, 1, 2}, {1, 1, 0}},
         "up and down come first"},
        {square,
         {3, 1, 3},
         {1, 0, 1},
         true,
         {},
         {{2, 0, 1}, {0, 0, 1}, {1, 0, 2}, {1, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, {0, 0, 0}},
         "square diagonals lie in the x-z plane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        BaseGrid3D grid(c.size, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, c.type);
        // Returning true leaves the cell out of the result; the order of the remaining cells does
        // not change.
        auto avoid = [&](const BaseCell& cell) {
            for (Vec3Int index : c.avoided)
                if (cell.Index() == index) return true;
            return false;
        };
        EXPECT_EQ(Indices(grid.GetNeighbors(grid.GetCell(c.cell), c.includeDiagonal, avoid)),
                  c.expected);
    }
}

TEST(BaseGrid3DTest, HexagonNeighboursAreTheSixCellsOneGapAway) {
    const float g = 1.5f;
    // With g = 1.5 the rows are about 1.299 apart, and a diagonal step measures sqrt(0.75 * 0.75 +
    // 1.299 * 1.299), which is about 1.5 again.
    BaseGrid3D grid({5, 1, 5}, {g, g, g * Root3 / 2}, {0, 0, 0}, {0, 0, 0},
                    GridType::HexagonVertical);
    for (const auto& cell : grid.CellMatrix()) {
        SCOPED_TRACE(::testing::Message() << cell->Index().x << "," << cell->Index().z);
        auto neighbors = grid.GetNeighbors(*cell, true);
        for (const BaseCell* n : neighbors) {
            EXPECT_NEAR(Vec3::Distance(n->Position(), cell->Position()), g, 1e-4f);
        }
        // Indices run from 0 to 4, so x % 4 is 0 just for the first and last column, and likewise
        // for z. Cells on the border have fewer neighbours, and for them the distance alone is
        // checked.
        bool inside = cell->Index().x % 4 != 0 && cell->Index().z % 4 != 0;
        if (inside) {
            EXPECT_EQ(neighbors.size(), 6u);
        }
    }
}

TEST(BaseGrid3DTest, ShiftingMovesEveryCentreButNoIndex) {
    BaseGrid3D grid({2, 1, 2}, {1, 1, 1}, {0, 0, 0}, {-1, 0, -1}, GridType::HexagonVertical);
    std::vector<Vec3> before;
    // The centres are copied by value, because the shift changes them in the cells themselves.
    for (const auto& cell : grid.CellMatrix()) before.push_back(cell->Position());
    grid.ShiftPosition({-0.25f, 0, 2});
    EXPECT_EQ(grid.StartPoint(), Vec3(-0.25f, 0, 2));
    for (size_t i = 0; i < before.size(); ++i) {
        ExpectNear(grid.CellMatrix()[i]->Position(), before[i] + Vec3(-0.25f, 0, 2));
        // The position in CellMatrix must stay equal to the flat index, since lookups by index
        // rely on that order.
        EXPECT_EQ(grid.FlatIndex(grid.CellMatrix()[i]->Index()), static_cast<int>(i));
    }
}

TEST(BaseGrid3DTest, UnsupportedShapesAndForeignCellsAreProgrammingErrors) {
    EXPECT_THROW(BaseGrid3D({2, 1, 2}, {1, 1, 1}, {}, {}, GridType::HexagonHorizontal),
                 engine::ProgrammingError);
    EXPECT_THROW(BaseGrid3D({2, -1, 2}, {1, 1, 1}, {}, {}, GridType::Square),
                 engine::ProgrammingError);
    BaseGrid3D a({2, 1, 2}, {1, 1, 1}, {}, {}, GridType::Square);
    BaseGrid3D b({2, 1, 2}, {1, 1, 1}, {}, {}, GridType::Square);
    // Both grids have the same size, so the index and the offset would be valid in either one. The
    // cell is refused because it belongs to another grid.
    EXPECT_THROW(a.GetNearbyCell(b.GetCell(0, 0, 0), {1, 0, 0}), engine::ProgrammingError);
}

}  // namespace
