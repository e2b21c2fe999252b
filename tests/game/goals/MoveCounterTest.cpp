/*
 * Drives a move counter on a started game scene and checks its label, its totals and the way it
 * ends a level. OnAction spends a move and redraws the label, AddMove grants more, and UpdateLabel
 * animates the label up from zero. The fixture counts fail events from the GameManager, so a test
 * can tell in which frame running out of moves becomes a fail.
 */
#include "game/goals/MoveCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/GameManager.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class MoveCounterTest : public testing_support::GameFixture {
protected:
    // A counter on the game scene's interface, allowing `moves` moves.
    MoveCounter& MakeCounter(int moves) {
        StartGame();
        GameObject* object = CurrentScene().Create("MoveCounter");
        auto* counter = object->AddComponent<MoveCounter>();
        counter->moveCountText =
            CurrentScene().Create("MoveCountText", &object->transform())->AddComponent<Text>();
        // The text must be assigned by now: the label already shows the allowance when MakeCounter
        // returns.
        counter->Init(Container().GetServiceLocator(), moves);
        Service<GameManager>().onGameFail.Add([this] { ++fails; });
        return *counter;
    }
    static std::string Label(const MoveCounter& counter) {
        return counter.moveCountText->GetText();
    }

    int fails = 0;
};

TEST_F(MoveCounterTest, TheLabelShowsTheMovesLeft) {
    MoveCounter& counter = MakeCounter(5);
    EXPECT_EQ(Label(counter), "5");
    counter.OnAction();
    counter.OnAction();
    EXPECT_EQ(Label(counter), "3");
    EXPECT_EQ(counter.MoveCount(), 2);
    // Added moves raise what is left, not what was used: 5 - 2 + 4 = 7.
    counter.AddMove(4);
    EXPECT_EQ(Label(counter), "7");
    EXPECT_EQ(counter.RemainingMoves(), 7);
}

TEST_F(MoveCounterTest, ACountUpShowsEveryValueFromZeroAndCallsBackAtTheEnd) {
    MoveCounter& counter = MakeCounter(6);
    int completions = 0;
    // Half a second is 30 frames of 1/60 s, so the 40 frames run past the end, and checking the
    // first 28 leaves two frames of slack.
    counter.UpdateLabel(0.5f, [&] { ++completions; });
    std::vector<std::string> shown;
    for (int frame = 0; frame < 40; ++frame) {
        engine.RunFrame();
        // Repeats are dropped, so a skipped or reversed value would show up in the list.
        if (shown.empty() || shown.back() != Label(counter)) shown.push_back(Label(counter));
        if (frame < 28) {
            EXPECT_EQ(completions, 0) << frame;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(MoveCounterTest, AStoppedCountUpShowsTheMovesLeftAndNeverCallsBack) {
    MoveCounter& counter = MakeCounter(9);
    int completions = 0;
    counter.UpdateLabel(1, [&] { ++completions; });
    engine.RunFrames(10);
    EXPECT_NE(Label(counter), "9");
    counter.OnAction();  // shows at once, stopping the count-up
    EXPECT_EQ(Label(counter), "8");
    // Runs past the one-second count-up, which would have overwritten the 8 and called back if
    // still alive.
    engine.RunSeconds(1.5);
    EXPECT_EQ(Label(counter), "8");
    EXPECT_EQ(completions, 0);
}

TEST_F(MoveCounterTest, TheLastMovePausesAndTheFailComesOneFrameAfterTheCheck) {
    MoveCounter& counter = MakeCounter(2);
    GameManager& manager = Service<GameManager>();
    int pausesBefore = manager.PauseRequestCount();
    counter.OnAction();
    counter.CheckFail();
    engine.RunFrames(3);
    EXPECT_EQ(fails, 0) << "a move is left";
    EXPECT_EQ(manager.PauseRequestCount(), pausesBefore);

    counter.OnAction();
    EXPECT_EQ(manager.PauseRequestCount(), pausesBefore + 1);
    counter.CheckFail();
    EXPECT_EQ(fails, 0);
    engine.RunFrame();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(manager.FailType, FailTypes::OutOfMoves);
}

}  // namespace
