/*
 * Checks the functions that decide how a group of same-coloured stacks merges. Together they form
 * a chain: a group is grown from a start cell, a collector is chosen from it, paths lead from the
 * other cells to a target, and the paths are broken into single hops. A last test covers the count
 * of tiles around a cell. Boards are written as letters at grid indices, and results are turned
 * back into strings of letters, so that a whole path or group is compared as one word.
 */
#include "game/board/TileBaseExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/board/BoardTestSupport.h"

using namespace game;
using codebase::Vec3Int;

namespace {

// Cells named by letter at grid indices, with their stacks bottom first. Neighbours on the
// grid of the cases below (odd rows pushed right): an even-row cell (x, z) touches (x±1, z),
// (x, z±1) on its right and (x-1, z±1) on its left; an odd-row cell (x, z±1) on its left and
// (x+1, z±1) on its right.
struct Layout {
    std::map<char, Vec3Int> cells;
    // A cell without an entry here is built but left empty. The path cases have no stacks at all,
    // since paths depend only on the group and the grid.
    std::map<char, std::vector<int>> stacks = {};
};

// Each layout gets a grid of its own, so cells of earlier cases never turn up as neighbours even
// though they are still in the scene.
class TileBaseExtensionsTest : public board_testing::BoardFixture {
protected:
    // Builds the layout on a 5 x 5 grid; returns the cells by letter.
    std::map<char, HexTileBase*> Build(const Layout& layout) {
        std::vector<Vec3Int> indices;
        for (const auto& [name, index] : layout.cells) indices.push_back(index);
        // The boards are kept until the test ends, because the cells handed out refer to grid
        // cells their board owns. Holding them by pointer keeps their addresses when the vector
        // grows.
        boards.emplace_back(
            std::make_unique<board_testing::SmallBoard>(templates, Vec3Int{5, 1, 5}, indices));
        std::map<char, HexTileBase*> byName;
        for (const auto& [name, index] : layout.cells) {
            byName[name] = &boards.back()->At(index.x, index.z);
            if (auto s = layout.stacks.find(name); s != layout.stacks.end())
                tiles.Stack(*byName[name], s->second);
        }
        return byName;
    }
    // Spells a list of cells in its own order. A cell that is not in the layout adds no letter, so
    // the word comes out too short and the comparison fails.
    static std::string Names(const std::map<char, HexTileBase*>& cells,
                             const std::vector<HexTileBase*>& list) {
        std::string names;
        for (const HexTileBase* cell : list)
            for (const auto& [name, c] : cells)
                if (c == cell) names += name;
        return names;
    }
    std::vector<std::unique_ptr<board_testing::SmallBoard>> boards;
};

// A path is the full way of one stack to the target, a transition is a single hop. Where paths
// share a cell, the shared rest is travelled once: with AXT and BXT the hops are A to X, B to X,
// then X to T, so X moves on only after both have arrived.
TEST_F(TileBaseExtensionsTest, PathsAndTransitionsMergeRunsWhereTheirPathsMeet) {
    struct Case {
        const char* why;
        Layout layout;
        std::string group;  // in group order
        char target;
        std::vector<std::string> expectedPaths;
        std::string expectedTransitions;  // pairs of letters
    };
    // Expected hops are read in pairs, so ABBC means A to B, then B to C. Their order is part of
    // the result, as a hop out of a cell has to come after the hops into it or tiles would be left
    // behind.
    const Case cases[] = {
        {"a line A-B-C: B lies on A's path, so B gets none",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}, {'C', {2, 0, 0}}}},
         "ABC",
         'C',
         {"ABC"},
         "ABBC"},
        {"the same line found from C: the group order does not change the hops",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}, {'C', {2, 0, 0}}}},
         "CBA",
         'C',
         {"ABC"},
         "ABBC"},
        {"two neighbours of T that do not touch each other go straight to it",
         {{{'T', {1, 0, 0}}, {'A', {0, 0, 0}}, {'B', {2, 0, 0}}}},
         "TAB",
         'T',
         {"AT", "BT"},
         "ATBT"},
        {"A and B next to X, X next to T: both wait at X, then X carries everything on",
         {{{'T', {1, 0, 0}}, {'X', {1, 0, 1}}, {'A', {1, 0, 2}}, {'B', {2, 0, 1}}}},
         "TXAB",
         'T',
         {"AXT", "BXT"},
         "AXBXXT"},
        {"A, B and C all meet at X: each run hands over to the first path through X, in list order",
         {{{'T', {1, 0, 0}},
           {'X', {1, 0, 1}},
           {'A', {1, 0, 2}},
           {'B', {2, 0, 1}},
           {'C', {2, 0, 2}}}},
         "TXABC",
         'T',
         {"AXT", "BXT", "CXT"},
         "AXBXCXXT"},
        {"paths stay inside the group: R goes round the outsider O between it and T",
         {{{'T', {0, 0, 0}},
           {'O', {1, 0, 0}},
           {'R', {2, 0, 0}},
           {'P', {1, 0, 1}},
           {'Q', {0, 0, 1}}}},
         "TQPR",
         'T',
         {"RPQT"},
         "RPPQQT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto cells = Build(c.layout);
        std::vector<HexTileBase*> group;
        // The group is passed in the order the case spells it, because that order decides which
        // path comes first.
        for (char name : c.group) group.push_back(cells.at(name));
        HexTileBase& target = *cells.at(c.target);

        std::vector<std::string> paths;
        for (const auto& path : TileBaseExtensions::GetUniquePaths(group, target))
            paths.push_back(Names(cells, path));
        EXPECT_EQ(paths, c.expectedPaths);
        std::string hops;
        // Each hop is spelled as its two letters and the hops are joined, which checks pairs and
        // order in one comparison.
        for (const auto& [from, to] : TileBaseExtensions::GetTransitionData(group, target))
            hops += Names(cells, {from}) + Names(cells, {to});
        EXPECT_EQ(hops, c.expectedTransitions);
    }
}

// Stacks match by their top tile, so S with {2, 1} and B with {1} belong together while N with {2}
// stays out. For the collector, a pure stack beats a mixed one whatever their runs, a longer run
// wins among mixed stacks, and the earlier cell wins a tie.
TEST_F(TileBaseExtensionsTest, GroupsGrowDepthFirstInNeighbourOrderAndCollectOnTheBestStack) {
    struct Case {
        const char* why;
        Layout layout;
        char start;
        std::string expectedGroup;
        char expectedCollector;
    };
    // In the first case B visits its right neighbour E first and later C, to its forward left, so
    // the group is S, B, E, C. B and C are both pure with a run of 1, and B collects because it
    // joined earlier.
    const Case cases[] = {
        {"depth first: B's neighbours E and C join before S tries its own second one, C",
         {{{'S', {0, 0, 0}},
           {'B', {1, 0, 0}},
           {'E', {2, 0, 0}},
           {'C', {0, 0, 1}},
           {'N', {1, 0, 1}}},
          {{'S', {2, 1}}, {'B', {1}}, {'E', {3, 1}}, {'C', {1}}, {'N', {2}}}},
         'S',
         "SBEC",
         'B'},
        {"a mixed first cell with a run of 3 loses to a pure stack of 1",
         {{{'M', {0, 0, 0}}, {'P', {1, 0, 0}}}, {{'M', {0, 1, 1, 1}}, {'P', {1}}}},
         'M',
         "MP",
         'P'},
        {"two pure stacks with equal runs: the earlier collects",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}}, {{'A', {1, 1}}, {'B', {1, 1}}}},
         'A',
         "AB",
         'A'},
        {"a pure candidate keeps its place against a longer mixed run",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}}, {{'A', {1}}, {'B', {2, 1, 1, 1}}}},
         'A',
         "AB",
         'A'},
        {"among mixed stacks the longer run collects",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}}, {{'A', {2, 1}}, {'B', {3, 1, 1}}}},
         'A',
         "AB",
         'B'},
        {"special tiles form groups like any code",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}}, {{'A', {ButterflyColor}}, {'B', {ButterflyColor}}}},
         'A',
         "AB",
         'A'},
        {"a cell on its own",
         {{{'A', {0, 0, 0}}, {'B', {1, 0, 0}}}, {{'A', {1}}, {'B', {2}}}},
         'A',
         "A",
         'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto cells = Build(c.layout);
        // The group is handed on in the order found, since the choice of collector breaks ties by
        // it.
        auto group = TileBaseExtensions::GetSameColorNeighborGroup(*cells.at(c.start));
        EXPECT_EQ(Names(cells, group), c.expectedGroup);
        EXPECT_EQ(TileBaseExtensions::SelectBaseToCollectTiles(group),
                  cells.at(c.expectedCollector));
    }
    // An empty cell has no top colour to match, so its group is empty and does not even hold the
    // cell itself.
    auto empty = Build({{{'E', {0, 0, 0}}}});
    EXPECT_TRUE(TileBaseExtensions::GetSameColorNeighborGroup(*empty.at('E')).empty());
}

// Despite the function's name, the neighbours that count are those whose top differs from the
// cell's. Each adds the run of equal tiles at its top, not its whole stack.
TEST_F(TileBaseExtensionsTest, TheNeighbourCountAddsTheRunsOfDifferentlyToppedNeighbours) {
    struct Case {
        const char* why;
        std::map<char, std::vector<int>> stacks;  // C in the middle, L and R beside it
        int expected;
    };
    // In the second case L with {3, 2, 2} adds its top run of 2 and R with {4} adds 1, which makes
    // 3. The 3 at the bottom of L is not part of the run and is not counted.
    const Case cases[] = {
        {"every neighbour shares the cell's top colour",
         {{'C', {1}}, {'L', {2, 1}}, {'R', {1, 1}}},
         0},
        {"different tops add their runs", {{'C', {1}}, {'L', {3, 2, 2}}, {'R', {4}}}, 3},
        {"an empty neighbour adds nothing", {{'C', {1}}, {'R', {0, 0}}}, 2},
        {"same-coloured neighbours are left out", {{'C', {1}}, {'L', {1}}, {'R', {5, 5, 5}}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The three cells stand in one row with C in the middle, so L and R are its only
        // neighbours. A letter without a stack in the case stays an empty cell.
        auto cells = Build({{{'L', {0, 0, 0}}, {'C', {1, 0, 0}}, {'R', {2, 0, 0}}}, c.stacks});
        EXPECT_EQ(TileBaseExtensions::SameColorNeighborTileCount(*cells.at('C')), c.expected);
    }
}

}  // namespace
