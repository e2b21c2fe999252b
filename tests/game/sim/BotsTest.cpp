/*
 * Checks how bots find and value drops on one-row boards: which moves are legal, how many tiles a
 * drop gathers, and what each bot picks from the same list. The legal moves come from the live
 * grid, so a level has to be played before they are asked for. The sizes given for a whole list
 * are compared with the size of each move asked alone. Bot names are checked separately, without a
 * board.
 */
#include "game/sim/Bots.h"

#include <gtest/gtest.h>

#include <set>

#include "game/play/PlayFixture.h"

using namespace game;

namespace {

constexpr int Ball = -3;

class BotsTest : public testing_support::PlayFixture {
protected:
    // Rows lie along x with z at 0, so two x values are enough to name a drop.
    static ReplayMove Move(int fromX, int toX) { return {{fromX, 0, 0}, {toX, 0, 0}}; }
    GridService& Grid() { return Service<GridService>(); }
    static std::pair<int, int> Xs(const ReplayMove& move) { return {move.from.x, move.to.x}; }
};

TEST_F(BotsTest, TheLegalDropsAreEveryMovableStackOntoEveryFreeCell) {
    Play(RowLevel({{0}, {}, {Ball, 1}, {2, 2}, {}, {}, {}}));
    Cell(5).SetPlaceable(false);
    std::set<std::pair<int, int>> expected;
    // The stack at x = 2 is left out because a ball lies in it, and x = 5 because it was made
    // unplaceable. That leaves at most 2 * 3 = 6 drops, fewer when a preview takes one of the free
    // cells.
    for (int from : {0, 3})
        for (int to : {1, 4, 6})
            if (!Cell(to).IsPreviewing()) expected.insert({from, to});

    std::set<std::pair<int, int>> found;
    for (const ReplayMove& move : LegalMoves(Grid())) found.insert(Xs(move));

    EXPECT_EQ(found, expected);
}

TEST_F(BotsTest, AMergeGathersTheSameColouredTopRunsReachedFromTheTarget) {
    struct Case {
        std::vector<std::vector<int>> row;  // the drop is always x = 0 onto x = 1
        int expected;
        const char* why;
    };
    // The last number of a stack is its top. In the first case the dropped run gives 2, x = 2
    // gives 1 and the top run at x = 3 gives 2, so 5 in all.
    const Case cases[] = {
        {{{0, 0}, {}, {0}, {1, 0, 0}}, 5, "a chain: the neighbour and the neighbour's neighbour"},
        {{{0}, {}, {1}}, 1, "a neighbour of another colour adds nothing"},
        {{{0, 0}, {}}, 2, "the source, empty after the drop, is left out"},
        {{{1, 0}, {}, {0, 1, 0}}, 2, "only top runs count, below a colour change nothing"},
        {{{3}, {}, {3, 3}, {3}, {}, {3}}, 4, "an empty cell ends the chain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Play(RowLevel(c.row));
        EXPECT_EQ(MergeSize(Grid(), Move(0, 1)), c.expected);
    }
}

TEST_F(BotsTest, TheGreedyBotTakesALargestMergeAndTheRandomBotAnyLegalDrop) {
    Play(RowLevel({{0, 0}, {}, {0, 0, 0}, {}, {1}, {}, {}, {}}));
    const std::vector<ReplayMove> moves = LegalMoves(Grid());
    // Worked out from the list, because several drops may share the largest size and the bot is
    // free to take any of them.
    int largest = 0;
    for (const ReplayMove& move : moves) largest = std::max(largest, MergeSize(Grid(), move));

    GreedyBot greedy(7);
    RandomBot random(7), again(7);
    std::set<std::pair<int, int>> drawn;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(MergeSize(Grid(), greedy.Choose(Grid(), moves)), largest);
        ReplayMove move = random.Choose(Grid(), moves);
        EXPECT_NE(std::find(moves.begin(), moves.end(), move), moves.end());
        EXPECT_EQ(again.Choose(Grid(), moves), move) << "the same seed draws the same drops";
        drawn.insert(Xs(move));
    }
    EXPECT_GT(drawn.size(), 3u) << "the random bot spreads its choices";
}

// The sizes for a whole list are worked out together; they are each move's own, whatever order
// the list has (sources in runs, or mixed, or repeated targets).
TEST_F(BotsTest, TheSizesOfAListAreEachMovesOwnInAnyOrder) {
    Play(RowLevel({{0, 0}, {}, {0, 1}, {}, {1}, {}, {0}, {}}));
    const std::vector<ReplayMove> legal = LegalMoves(Grid());
    std::vector<ReplayMove> mixed(legal.rbegin(), legal.rend());
    // Adds moves 1, 3, 5 and so on a second time, out of their runs; the first move then follows
    // twice in a row.
    for (size_t i = 0; i + 1 < legal.size(); i += 2) mixed.push_back(legal[i + 1]);
    mixed.push_back(legal.front());
    mixed.push_back(legal.front());
    const std::vector<ReplayMove>* lists[] = {&legal, &mixed};
    for (const std::vector<ReplayMove>* moves : lists) {
        const std::vector<int> sizes = MergeSizes(Grid(), *moves);
        ASSERT_EQ(sizes.size(), moves->size());
        for (size_t i = 0; i < moves->size(); ++i)
            EXPECT_EQ(sizes[i], MergeSize(Grid(), (*moves)[i])) << "move " << i;
    }
}

TEST(BotKindTest, NamesReadBack) {
    for (BotKind kind : {BotKind::Random, BotKind::Greedy})
        EXPECT_EQ(ParseBotKind(BotKindName(kind)), kind);
    EXPECT_EQ(ParseBotKind("clever"), std::nullopt);
}

}  // namespace
