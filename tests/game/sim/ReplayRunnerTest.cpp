/*
 * Runs whole replays and reads the lines the runner reports: one for each move it tries, legal or
 * not, and a last one with the outcome. The fixture's runner collects those lines in a shared
 * list, which the tests then check together with the returned result. Each test runs a single
 * replay, as the list is not emptied between runs. Levels come from a stored replay, from a row
 * built in the test, or from a level file that must be refused.
 */
#include "game/sim/ReplayRunner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/play/PlayFixture.h"

using namespace game;
using json = nlohmann::json;

namespace {

// The test below expects this replay to win on its last move and to hold exactly eight moves, so a
// change to the first level's play calls for a new recording.
const std::filesystem::path GreedyLevel1 =
    std::filesystem::path(HIVESTACK_SOURCE_DIR) / "tests/game/sim/level_001_greedy.replay.json";

class ReplayRunnerTest : public testing_support::PlayFixture {
protected:
    // Each line as the program prints it, read back.
    ReplayRunner Runner() {
        return ReplayRunner([this](const nlohmann::ordered_json& line) {
            // Going through text turns the ordered JSON into plain JSON, so the comparisons do not
            // depend on the order of members.
            lines.push_back(json::parse(line.dump()));
        });
    }
    static ReplayMove Move(int fromX, int toX) { return {{fromX, 0, 0}, {toX, 0, 0}}; }

    std::vector<json> lines;
};

// The moves the greedy bot found for the first shipped level, then two more that come too late.
TEST_F(ReplayRunnerTest, AShippedLevelIsPlayedToItsWinAndTheMovesAfterItAreLeft) {
    Replay replay = Replay::ReadFile(GreedyLevel1);
    // Counted before the two extra moves are added, so it is the index at which play must stop.
    const int winning = static_cast<int>(replay.moves.size());
    replay.moves.push_back(replay.moves.front());
    replay.moves.push_back(replay.moves.back());

    ReplayResult result = Runner().Run(replay);

    EXPECT_EQ(result.outcome, Outcome::Won);
    EXPECT_EQ(result.moves, winning);
    EXPECT_TRUE(result.illegalMoves.empty());
    EXPECT_EQ(result.unplayed, 2);
    // The moves left over after the win get no line; they appear only in the unplayed count.
    ASSERT_EQ(static_cast<int>(lines.size()), winning + 1) << "a line per move and the outcome";
    for (int i = 0; i < winning; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["move"], i);
        for (const char* key : {"board", "previews", "tasks", "events"})
            EXPECT_TRUE(lines[i].contains(key)) << key;
        EXPECT_EQ(lines[i]["events"].front(), "OnPlayerActionStarted");
    }
    const json& last = lines[winning - 1];
    // The displayed counts must have caught up as well: the last move's line is written after the
    // claims have reached their icons.
    for (const char* counts : {"logical", "displayed"})
        for (const auto& [colour, remaining] : last["tasks"][counts].items())
            EXPECT_LE(remaining.get<int>(), 0) << counts << " " << colour;
    EXPECT_EQ(last["events"].back(), "onGameWon");
    EXPECT_EQ(lines.back(),
              json::parse(R"({"outcome": "won", "moves": 8, "illegal": 0, "unplayed": 2})"));
}

TEST_F(ReplayRunnerTest, AnIllegalMoveIsReportedWithItsIndexAndTheRunGoesOn) {
    LevelChoice row;
    row.record = RowLevel({{1, 1}, {}, {-3, 0}, {}, {}, {}, {}});
    // The opening preview is drawn from the level's seed; the first run finds where it is.
    StartLevel(row);
    // Looks only at x = 3 to 6, so the target is never the cell used by the illegal moves. Running
    // the level again draws the same preview from the same seed, so the cell stays free.
    int free = -1;
    for (int x = 6; x >= 3 && free < 0; --x)
        if (!Cell(x).IsPreviewing()) free = x;

    ReplayResult result =
        Runner().Run(row, {Move(1, free), Move(2, free), Move(0, free), Move(0, 1)});

    // Move 2 is the one legal drop. It empties x = 0, which makes move 3 illegal although the same
    // stack was there at the start.
    EXPECT_EQ(result.illegalMoves, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(result.moves, 1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], json::parse(R"j({"move": 0, "illegal": "no stack on (1, 0)"})j"));
    EXPECT_EQ(lines[1]["illegal"], "the stack on (2, 0) is pinned by a ball");
    EXPECT_EQ(lines[2]["move"], 2);
    EXPECT_TRUE(lines[2].contains("board"));
    EXPECT_EQ(lines[3], json::parse(R"j({"move": 3, "illegal": "no stack on (0, 0)"})j"))
        << "the board after the drop decides";
    EXPECT_EQ(lines[4],
              json::parse(R"({"outcome": "running", "moves": 1, "illegal": 3, "unplayed": 0})"));
}

TEST_F(ReplayRunnerTest, AMoveLineShowsTheBoardThePreviewsAndBothTaskCounts) {
    LevelChoice row;
    row.record = RowLevel({{0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0}, {}, {}, {}});
    row.record->tasks->front() = {0, 30};
    StartLevel(row);
    // Either cell touches x = 2, so the five dropped tiles join the five there: 10 are claimed and
    // the logical count goes from 30 to 20.
    const int besideBoth = Cell(1).IsPreviewing() ? 3 : 1;

    Runner().Run(row, {Move(0, besideBoth)});

    ASSERT_EQ(lines.size(), 2u);
    const json& line = lines[0];
    EXPECT_EQ(line["tasks"]["logical"], json::parse(R"({"0": 20})")) << "lowered by the claim";
    EXPECT_EQ(line["tasks"]["displayed"], json::parse(R"({"0": 30})"))
        << "the claim's effect is still flying to its icon";
    EXPECT_EQ(line["board"].size(), 6u);
    EXPECT_EQ(line["board"][0], json::parse(R"({"x": 0, "z": 0, "tiles": [], "preview": null})"));
    for (const json& preview : line["previews"]) {
        // Indexing the board by x works because it has a single row, with its cells in order of x.
        const json& cell = line["board"][preview["x"].get<int>()];
        EXPECT_EQ(cell["preview"], preview["colors"]) << "the previews are the board's";
    }
    const std::vector<std::string> events = line["events"];
    EXPECT_NE(std::find(events.begin(), events.end(), "OnClaim 0 10"), events.end());
}

TEST_F(ReplayRunnerTest, ALevelFileThatCannotBePlayedIsAnInputError) {
    const auto folder = std::filesystem::temp_directory_path() / "hivestack-replay-runner-test";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // runner opens it.
    std::ofstream(folder / "level.json") << R"({"sizeX": 0, "sizeY": 0})";
    Replay replay;
    replay.levelFile = folder / "level.json";
    try {
        Runner().Run(replay);
        ADD_FAILURE() << "played";
    } catch (const engine::InputError& e) {
        EXPECT_NE(std::string(e.what()).find("level.json"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
