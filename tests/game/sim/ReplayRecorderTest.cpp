/*
 * Plays levels by finger and by script with a recorder listening, then gives the recording to a
 * runner and expects the same end. The recorder is made once the level has started and before the
 * first drop. The runner starts the level again on its own, so anything to be compared with the
 * recorded play must be read before it runs.
 */
#include "game/sim/ReplayRecorder.h"

#include <gtest/gtest.h>

#include "game/board/BoardJson.h"
#include "game/play/PlayFixture.h"
#include "game/sim/ReplayRunner.h"
#include "game/sim/ScriptedPlayer.h"

using namespace game;

namespace {

constexpr int Ball = -3;

class ReplayRecorderTest : public testing_support::PlayFixture {
protected:
    static ReplayMove Move(int fromX, int toX) { return {{fromX, 0, 0}, {toX, 0, 0}}; }
    int FreeX() { return FreeCell().Cell()->Index().x; }
};

TEST_F(ReplayRecorderTest, RecordsTheDropsMadeAndNothingForAReturnOrAPinnedStack) {
    LevelChoice row;
    row.record = RowLevel({{1, 1}, {}, {Ball, 0}, {}, {2, 2}, {}, {}, {}});
    StartLevel(row);
    ReplayRecorder recorder(Container(), Replay{std::nullopt, "row.json", std::nullopt, {}, {}});
    std::vector<ReplayMove> made;
    {
        ScriptedPlayer player;
        made.push_back(Move(0, FreeX()));
        ASSERT_EQ(player.Play(made.back()), "");
        // This press does pick the stack up, so it shows that a grab alone is not recorded, only a
        // drop on another cell.
        Press(OnStack(Cell(4)));  // picked up and let go where it was: it flies home
        Release();
        // Gives the stack time to fly home before the next press.
        Hold(30);
        Press(OnStack(Cell(2)));  // the ball pins it: a toast, no grab
        Release();
        made.push_back(Move(4, FreeX()));
        ASSERT_EQ(player.Play(made.back()), "");
    }
    EXPECT_EQ(Drag().MoveCount(), 2);
    EXPECT_EQ(recorder.Recorded().levelFile, "row.json");
    EXPECT_EQ(recorder.Recorded().moves, made);

    // Taken now because the runner below replaces this board with its own.
    const nlohmann::ordered_json board = BoardCellsJson(Service<GridService>());
    ReplayRunner([](const nlohmann::ordered_json&) {}).Run(row, recorder.Recorded().moves);
    EXPECT_EQ(BoardCellsJson(Service<GridService>()), board) << "the replay plays the same level";
}

// A player's pace is not in the drops: the replay says when the countdown ran out, and plays the
// same end however fast the runner drops.
TEST_F(ReplayRecorderTest, NotesWhenTheCountdownRanOutAndTheReplayEndsTheSameWay) {
    LevelChoice row;
    row.record = RowLevel({{1, 1}, {}, {2, 2}, {}, {0}, {}, {}, {}});
    // The time is in minutes: 20 / 60 is 20 seconds, which the 21 seconds run below outlast.
    row.record->time = 20.0f / 60;
    StartLevel(row);
    ReplayRecorder recorder(Container(), Replay{std::nullopt, "row.json", std::nullopt, {}, {}});
    {
        ScriptedPlayer player;
        ASSERT_EQ(player.Play(Move(0, FreeX())), "");
        engine.RunSeconds(21);
        ASSERT_EQ(player.GetOutcome(), Outcome::Failed);
        EXPECT_EQ(player.FailType(), FailTypes::TimeUp);
    }
    // One drop had been made when the time ran out, so the note is 1. It then goes through JSON
    // and back, to show that the written form keeps it.
    ASSERT_EQ(recorder.Recorded().timeUpAfter, 1);
    Replay replay = Replay::FromJson(recorder.Recorded().ToJson().dump());
    EXPECT_EQ(replay.timeUpAfter, 1);

    ReplayResult result = ReplayRunner([](const nlohmann::ordered_json&) {
                          }).Run(row, replay.moves, replay.timeUpAfter);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.failType, FailTypes::TimeUp);
    EXPECT_EQ(result.moves, 1);
}

TEST_F(ReplayRecorderTest, NamesTheLevelThePlayerIsOn) {
    // The counter is one less than the level's number, so 2 stands for level 3.
    SetStoredLevelCounter(2);
    StartLevel({});
    EXPECT_EQ(ReplayRecorder(Container()).Recorded().level, 3);
}

}  // namespace
