/*
 * Plays short batches of simulated levels and checks both things that come out of them: the report
 * for each level, and the replay handed to the run listener after a run. The listener has to be
 * set before the run starts, as the tests collect their replays through it. Run walks a range of
 * levels, while SimulateLevel is called twice on one simulator to show that a repeat gives the
 * same moves. The percentile test plays nothing and fills a report by hand.
 */
#include "game/sim/Simulator.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

using namespace game;

namespace {

class SimulatorTest : public testing_support::GameFixture {};

TEST_F(SimulatorTest, TwoShippedLevelsTwiceEachGiveATableOfWinsAndMoves) {
    SimulationOptions options;
    options.firstLevel = 1;
    options.lastLevel = 2;
    options.runs = 2;
    std::vector<int> heard;
    std::vector<Replay> replays;
    Simulator simulator(options);
    simulator.SetRunListener([&](int, int, const Replay& replay, const RunResult& result) {
        EXPECT_EQ(static_cast<int>(replay.moves.size()), result.moves);
        replays.push_back(replay);
    });

    std::vector<LevelReport> reports =
        simulator.Run([&](const LevelReport& report) { heard.push_back(report.level); });

    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    ASSERT_EQ(reports.size(), 2u);
    for (const LevelReport& report : reports) {
        SCOPED_TRACE(report.level);
        EXPECT_EQ(report.runs, 2);
        int failed = 0;
        for (const auto& [type, count] : report.fails) failed += count;
        // A run ends in exactly one way, so wins, failures of every type, capped and stuck runs
        // add up to the 2 runs asked for.
        EXPECT_EQ(report.wins + failed + report.capped + report.stuck, 2);
        EXPECT_GT(report.wins, 0) << "the greedy bot wins the first levels";
        EXPECT_EQ(static_cast<int>(report.movesToWin.size()), report.wins);
        for (int moves : report.movesToWin) {
            EXPECT_GE(moves, 1);
            EXPECT_LT(moves, options.moveCap);
        }
        EXPECT_LE(report.MovesToWinPercentile(50), report.MovesToWinPercentile(90));
        EXPECT_EQ(TableRow(report).substr(0, 5), "    " + std::to_string(report.level));
        nlohmann::json json = nlohmann::json::parse(ReportJson(report).dump());
        EXPECT_EQ(json["wins"], report.wins);
        EXPECT_EQ(json["movesToWinMedian"], *report.MovesToWinPercentile(50));
    }
    ASSERT_EQ(replays.size(), 4u);
    EXPECT_EQ(replays[0].level, 1);
    EXPECT_FALSE(replays[0].seed) << "every run on the level's own seed";
}

TEST_F(SimulatorTest, ARunPastTheMoveCapIsCappedVariedSeedsCountUpAndRunsRepeat) {
    SimulationOptions options;
    options.runs = 2;
    options.moveCap = 3;
    options.bot = BotKind::Random;
    options.seedMode = SeedMode::Vary;
    std::vector<Replay> replays;
    Simulator simulator(options);
    simulator.SetRunListener(
        [&](int, int, const Replay& replay, const RunResult&) { replays.push_back(replay); });

    LevelReport report = simulator.SimulateLevel(1);
    simulator.SimulateLevel(1);

    EXPECT_EQ(report.capped, 2);
    EXPECT_EQ(report.wins, 0);
    // Drops add up over the runs: 2 runs cut off at 3 moves each make 6.
    EXPECT_EQ(report.drops, 6);
    ASSERT_EQ(replays.size(), 4u);
    EXPECT_EQ(replays[0].seed, 1101) << "level 1's own seed";
    EXPECT_EQ(replays[1].seed, 1102);
    EXPECT_NE(replays[0].moves, replays[1].moves);
    // Entries 2 and 3 come from the second SimulateLevel call, so no random state may carry over
    // from the first.
    EXPECT_EQ(replays[2].moves, replays[0].moves) << "a simulation repeats exactly";
    EXPECT_EQ(replays[3].moves, replays[1].moves);
}

TEST(LevelReportTest, MovesToWinPercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<int> moves;
        std::optional<int> median, p90;
    };
    // The nearest rank is rounded up in the sorted list. For 10, 20, 30 the median is rank 1.5, so
    // the second value, 20, and the 90th is rank 2.7, so 30. For 1 to 10 the ranks are 5 and 9.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{12}, 12, 12},
        {{30, 10, 20}, 20, 30},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 5, 9},
    };
    for (const Case& c : cases) {
        LevelReport report;
        report.movesToWin = c.moves;
        EXPECT_EQ(report.MovesToWinPercentile(50), c.median);
        EXPECT_EQ(report.MovesToWinPercentile(90), c.p90);
    }
}

}  // namespace
