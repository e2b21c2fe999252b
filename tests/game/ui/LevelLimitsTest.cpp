// Move allowances and countdowns through the real scene: drops made by the scripted finger, the
// counter and the countdown on the in-game panel, the fail panel's continues, and the save.
#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "game/goals/MoveCounter.h"
#include "game/goals/Timer2.h"
#include "game/level/SaveLoadService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/sim/Bots.h"
#include "game/sim/ScriptedPlayer.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/SettingsService.h"

using namespace engine;
using namespace game;

namespace {

// A roomy board of two colours whose task is far off: drops clear stacks often, so the board
// never fills, and the level is never won within the tests.
LevelData RoomyLevel(int moveCount, float timeSeconds) {
    // The task asks for 1000, far more than the 20 drops of the longest test here can bring in, so
    // an ending can only come from a limit.
    LevelData level;
    level.sizeX = 5.5f;
    level.sizeY = 6;
    // The seed is fixed so that the drops do not hang on chance: the tests below count on 3, 15 or
    // 20 drops in a row finding a legal move.
    level.customSeed = true;
    level.seed = 77;
    level.moveCount = moveCount;
    // The level keeps its time in minutes: 60 seconds become 1, which the panel shows as "01:00",
    // and 0 leaves the level without a countdown.
    level.time = timeSeconds / 60;
    level.tasks->push_back({-1, 1000});
    level.useCustomColors = true;
    *level.colorList = {0, 1};
    *level.tileBases = {{{0, 0, 0}, {0, 1}},
                        {{2, 0, 1}, {1, 0}},
                        {{4, 0, 3}, {0, 0, 1}},
                        {{1, 0, 4}, {1, 1}},
                        {{3, 0, 5}, {0, 1}}};
    return level;
}

// Start sets up a level with a bot that picks the drops and a scripted player that carries them
// out. The player remembers the ending it saw, so after a continue a test has to make a new one
// before it drops again.
class LevelLimitsTest : public testing_support::UiSceneFixture {
protected:
    void Start(const LevelData& level, int coins = 500) {
        // Play goes first, because the scripted player and the bot work on the scene that it
        // starts.
        Play(level, 3, coins);
        _player = std::make_unique<ScriptedPlayer>();
        _bot = std::make_unique<GreedyBot>(5);
    }
    // One greedy drop through the finger, played to the end of its action.
    void Drop() {
        // The moves are listed afresh for each drop, since the last one changed the board. A
        // failed ASSERT leaves only this function, so the caller still goes on to its own checks.
        std::vector<ReplayMove> moves = LegalMoves(Service<GridService>());
        ASSERT_FALSE(moves.empty());
        ReplayMove move = _bot->Choose(Service<GridService>(), moves);
        ASSERT_EQ(_player->CheckMove(move), "");
        ASSERT_EQ(_player->Play(move), "");
    }
    // Demands a running level after each drop, so the drop that is meant to end a level has to be
    // made with Drop instead.
    void Drops(int count) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            Drop();
            ASSERT_EQ(_player->GetOutcome(), Outcome::Running);
        }
    }
    InGamePanel& InGame() { return *Ui().InGame(); }
    FailPanel& Fail() { return *Ui().failPanel; }
    MoveCounter& Counter() { return *InGame().moveCounter; }
    Timer2& Clock() { return *InGame().countdown; }
    std::string MovesShown() { return Counter().moveCountText->GetText(); }
    std::string TimeShown() { return Clock().Text(); }
    // Asks about the whole chain of parents, so a panel part that is itself active but sits in a
    // hidden parent counts as not shown.
    static bool Shown(const Component& c) { return c.gameObject().ActiveInHierarchy(); }

    // Both are null until Start has run.
    std::unique_ptr<ScriptedPlayer> _player;
    std::unique_ptr<Bot> _bot;
};

// Zero moves and zero time mean no limit rather than a limit already used up: the level still runs
// after 20 drops.
TEST_F(LevelLimitsTest, ALevelWithoutLimitsShowsNeitherAndPlaysOn) {
    Start(RoomyLevel(0, 0));
    EXPECT_FALSE(Shown(Counter()));
    EXPECT_FALSE(Shown(Clock()));
    Drops(20);
    EXPECT_TRUE(Manager().IsPlaying());
}

TEST_F(LevelLimitsTest, TheLastMoveWithoutAWinFailsOutOfMovesAndAddMovesPlaysOn) {
    Start(RoomyLevel(15, 0), /*coins=*/120);
    EXPECT_TRUE(Shown(Counter()));
    EXPECT_EQ(MovesShown(), "15");
    // 15 - 14 leaves one move. The fifteenth drop is made apart, because Drops would reject the
    // failure it brings.
    Drops(14);
    EXPECT_EQ(MovesShown(), "1");
    EXPECT_FALSE(Manager().IsPaused());
    Drop();
    ASSERT_EQ(_player->GetOutcome(), Outcome::Failed);
    EXPECT_EQ(_player->FailType(), FailTypes::OutOfMoves);
    EXPECT_EQ(MovesShown(), "0");
    engine.RunSeconds(0.6);  // the panel fades in
    EXPECT_TRUE(Fail().outOfMovesFail->ActiveSelf());
    ASSERT_TRUE(Shown(*Fail().addMoveButton));
    EXPECT_TRUE(Fail().addMoveButton->IsInteractable());
    EXPECT_FALSE(Shown(*Fail().playOnButton)) << "space is not what ran out";

    Tap(*Fail().addMoveButton);
    // The continue costs 50 coins, 120 - 50 = 70, and puts 4 moves on the spent counter. The next
    // drop brings it to 3, so added moves are counted down like the first ones.
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(MovesShown(), "4");
    EXPECT_TRUE(Manager().IsPlaying());
    EXPECT_FALSE(Manager().IsPaused());
    engine.RunSeconds(0.6);
    _player = std::make_unique<ScriptedPlayer>();  // this finger saw the level end
    Drop();
    EXPECT_EQ(MovesShown(), "3");
    EXPECT_TRUE(Manager().IsPlaying());
}

TEST_F(LevelLimitsTest, TheCountdownStartsWithTheFirstDragStopsInPausesAndEndsTheLevel) {
    Start(RoomyLevel(0, 60));
    EXPECT_FALSE(Shown(Counter()));
    ASSERT_TRUE(Shown(Clock()));
    EXPECT_EQ(TimeShown(), "01:00");
    engine.RunSeconds(5);
    EXPECT_EQ(TimeShown(), "01:00") << "no time passes before the first drag";
    // The drag starts the clock, and the action that follows is played to its end on game time, so
    // some of the 60 seconds are gone by now.
    Drop();
    const float afterDrop = Clock().Cooldown();
    EXPECT_LT(afterDrop, 60);

    // The open settings hold the pause. Five seconds pass in the engine while the countdown has to
    // keep its exact value, and closing them lets it run again.
    Service<SettingsService>().Open();
    engine.RunSeconds(5);
    EXPECT_FLOAT_EQ(Clock().Cooldown(), afterDrop) << "a pause stops the countdown";
    Service<SettingsService>().Close();

    // Less than 60 seconds are left, so a limit of 61 gives the countdown room to end without
    // another drop.
    ASSERT_TRUE(RunUntil([&] { return !Manager().IsPlaying(); }, 61));
    EXPECT_EQ(Manager().FailType, FailTypes::TimeUp);
    EXPECT_EQ(TimeShown(), "00:00");
    engine.RunSeconds(0.6);
    EXPECT_TRUE(Fail().timeUpFail->ActiveSelf());
    ASSERT_TRUE(Shown(*Fail().addTimeButton));
    EXPECT_TRUE(Fail().addTimeButton->IsInteractable());

    Tap(*Fail().addTimeButton);
    // 500 - 50 = 450 coins buy 30 seconds. They run down without a new drag, 30 - 10 = 20, unlike
    // the time of a level that has just started or been restored.
    EXPECT_EQ(Coins(), 450);
    EXPECT_NEAR(Clock().Cooldown(), 30, 0.1);
    EXPECT_TRUE(Manager().IsPlaying());
    engine.RunSeconds(10);
    EXPECT_NEAR(Clock().Cooldown(), 20, 0.1) << "the added time runs down";
}

// Time that runs out while an action resolves waits for its end: a claim in it still wins.
TEST_F(LevelLimitsTest, TimeRunningOutDuringTheWinningActionStillWins) {
    // Cells 0 and 2 hold 5 + 5 = 10 tiles of colour 2, exactly what the task asks for, with the
    // empty cell 1 between them. One action can therefore win the level.
    LevelData level = testing_support::RowLevel(5, 0);
    (*level.tileBases)[0].tileColors = {2, 2, 2, 2, 2};
    (*level.tileBases)[2].tileColors = {2, 2, 2, 2, 2};
    *level.tasks = {{2, 10}};
    level.useCustomColors = true;
    *level.colorList = {0, 1};
    // 1.2 seconds in the level's minutes, short enough to run out while the action is still being
    // played.
    level.time = 1.2f / 60;
    Start(level);
    ASSERT_EQ(_player->Play({{0, 0, 0}, {1, 0, 0}}), "");
    // Both checks are needed: a win with time left on the clock would say nothing about which of
    // the two endings goes first.
    EXPECT_TRUE(Clock().IsCompleted()) << "the countdown ran out before the action ended";
    EXPECT_EQ(_player->GetOutcome(), Outcome::Won);
}

TEST_F(LevelLimitsTest, ALevelClosedMidwayComesBackWithTheMovesAndTimeThatWereLeft) {
    Start(RoomyLevel(15, 60));
    Drops(3);
    const float left = Clock().Cooldown();
    // The scripted player is let go before the scene it plays in is closed.
    _player.reset();
    engine.Quit();
    // StartGame and not Play, which would set the pending level, counter and coins again. Here the
    // level has to come back from what was stored before the quit: 15 - 3 = 12 moves.
    StartGame();
    EXPECT_EQ(MovesShown(), "12");
    EXPECT_EQ(Service<HexTileDragController>().MoveCount(), 3);
    EXPECT_NEAR(Clock().Cooldown(), left, 0.5f);
    engine.RunSeconds(3);
    EXPECT_NEAR(Clock().Cooldown(), left, 0.5f) << "the restored countdown waits for a drag";
}

}  // namespace
