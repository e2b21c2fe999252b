/*
 * Plays the crush booster from button to smashed stack and checks what it costs, what it removes
 * and what state it leaves behind. Pressing the button pauses the game and turns on crush mode; a
 * tap on a stack pays, empties the cell and ends the mode, and the info panel then closes and
 * frees the pop-up queue. The same crushing serves the play-on offer after an out-of-space fail.
 * Quitting, cancelling, tapping elsewhere and tapping before the panel opens are each tried
 * against that sequence.
 */
#include "game/boosters/CrushBoosterHandler.h"

#include <gtest/gtest.h>

#include "BoosterFixture.h"
#include "game/goals/TaskService.h"
#include "game/level/ColorCodes.h"
#include "game/play/HexTileBoardController.h"
#include "game/ui/FailPanel.h"
#include "game/ui/PopUpService.h"
#include "game/ui/PostProcessService.h"
#include "game/ui/UIService.h"
#include "game/ui/WinPanel.h"

using namespace game;

namespace {

constexpr int LevelSix = 5;  // stored index of level 6: the booster is unlocked

class CrushBoosterHandlerTest : public testing_support::BoosterFixture {
protected:
    // Gives -1 for a colour without a task, which keeps it apart from a finished task with 0
    // remaining.
    int Remaining(int color) {
        const auto& remaining = Service<TaskService>().RemainingColorDictionary();
        auto it = remaining.find(color);
        return it == remaining.end() ? -1 : it->second;
    }
};

TEST_F(CrushBoosterHandlerTest, ATappedStackLosesItsTilesAtOnceAndABottomSpecialTileIsClaimedLast) {
    struct CrushCase {
        std::vector<int> stack;
        int staysAtOnce;
        const char* why;
    };
    // Only a special tile at the bottom stays for the moment, to be claimed: a ball under three
    // tiles goes from 4 tiles to 1, while a lone ball remains at 1.
    const CrushCase cases[] = {
        {{0, 1, 2}, 0, "coloured tiles only"},
        {{ImmovableBallColor, 0, 1, 2}, 1, "three tiles over a ball"},
        {{ButterflyColor, 3, 3}, 1, "two tiles over a butterfly"},
        {{ImmovableBallColor}, 1, "only a ball: nothing vanishes, and it is paid all the same"},
    };
    for (const CrushCase& c : cases) {
        SCOPED_TRACE(c.why);
        LevelData level = Stacks({c.stack, {4, 4}, {}, {}});
        // Two of each are asked for, so claiming one leaves the task unfinished and the count can
        // be compared before and after.
        level.tasks->push_back({ImmovableBallColor, 2});
        level.tasks->push_back({ButterflyColor, 2});
        PlayAt(level, LevelSix, /*coins=*/100, /*tokens=*/0);
        // Special tiles have negative codes, which leaves 0, an ordinary colour, free to mean that
        // the stack has no special tile.
        const int special = c.stack.front() < 0 ? c.stack.front() : 0;
        const int remainingBefore = special ? Remaining(special) : 0;
        int claims = 0;
        // Added after PlayAt, so only claims that follow the start of the level are counted.
        Service<HexTileBoardController>().OnClaim.Add([&](int, int) { ++claims; });

        PressBooster();
        ASSERT_TRUE(Crush().IsOn());
        TapStack(Cell(0));
        EXPECT_EQ(Cell(0).TileCount(), c.staysAtOnce) << "out of the cell before any animation";
        EXPECT_FALSE(Crush().IsOn());
        EXPECT_EQ(Coins(), 80);
        EXPECT_EQ(Cell(1).TileCount(), 2) << "only the tapped stack";

        // Covers the smash and the claim of the special tile, after which the cell is empty and
        // the game no longer paused.
        engine.RunSeconds(2.5);
        EXPECT_TRUE(Cell(0).IsEmpty());
        EXPECT_FALSE(Manager().IsPaused());
        if (special) {
            EXPECT_EQ(Remaining(special), remainingBefore - 1) << "the special tile counts";
        }
        EXPECT_EQ(claims, special ? 1 : 0) << "crushed colours raise no claim";
        // Here -1 is a key, not the missing-task result: the task stored under it still reads 100
        // after the crush.
        EXPECT_EQ(Remaining(-1), 100) << "crushed colours count toward no task";
    }
}

TEST_F(CrushBoosterHandlerTest, ThePriceIsTakenOnTheTapNotOnTheButtonAndTheTapIsReported) {
    PlayAt(Stacks({{0, 1}, {2}, {}, {}}), LevelSix, /*coins=*/100, /*tokens=*/0);
    PressBooster();
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Manager().IsPaused());
    EXPECT_TRUE(Input().IsInputsOn()) << "taps come through while paused";
    EXPECT_TRUE(Boosters().boosterInfoPanel->gameObject().ActiveSelf());
    EXPECT_TRUE(Crush().infoPanel->ActiveSelf());
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(CustomEvents("_hammerButtonClicked"), 1);
    EXPECT_EQ(CustomEvents("_hammerUsed"), 0);

    // There is no stack to aim at, so the tap goes to the cell's own position. Crush mode has to
    // survive it, with nothing paid.
    Press(ScreenOf(Cell(3).transform().Position()));  // an empty cell: nothing to smash
    Release();
    EXPECT_TRUE(Crush().IsOn());
    EXPECT_EQ(Coins(), 100);

    TapStack(Cell(0));
    EXPECT_EQ(Coins(), 80);
    EXPECT_EQ(CustomEvents("_hammerUsed"), 1);
    // The tap goes through the same pointer path as a drag, so it could otherwise be taken for a
    // move.
    EXPECT_EQ(Drag().MoveCount(), 0) << "the tap moved no stack";
    engine.RunSeconds(0.6);
    EXPECT_FALSE(Manager().IsPaused()) << "the info panel has faded and released the queue";
    EXPECT_FALSE(Boosters().boosterInfoPanel->gameObject().ActiveSelf());
    EXPECT_TRUE(Interactable()) << "80 coins buy another";
}

// The price is stored with the board it bought: a player who quits right after the tap, or once
// the smash is over, finds the stack gone and the price paid, never one without the other. A
// special tile left under the crushed stack counts as claimed from the tap on.
TEST_F(CrushBoosterHandlerTest, ACrushIsStoredWithItsPaymentSoAQuitNeverGivesTheStackBack) {
    struct QuitCase {
        std::vector<int> crushed;
        int tokens;
        double secondsBeforeQuit;
        const char* why;
    };
    // The two coin cases must end with 100 - 20 = 80 coins, the token case with 2 - 1 = 1 token.
    const QuitCase cases[] = {
        {{0, 1}, 0, 0, "paid in coins, quit at the tap, before any action was stored"},
        {{0, 1}, 2, 2.5, "paid with a token, quit once the smash is over"},
        {{ButterflyColor, 3, 3}, 0, 0, "over a butterfly, quit before it is claimed"},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.why);
        const bool butterfly = c.crushed.front() == ButterflyColor;
        LevelData level = Stacks({c.crushed, {2}, {4, 4}, {}, {}});
        // A single butterfly is asked for, so 0 remaining after the restart shows that it was
        // counted although the quit came before its claim.
        if (butterfly) level.tasks->push_back({ButterflyColor, 1});
        PlayAt(level, LevelSix, /*coins=*/100, c.tokens);
        PressBooster();
        TapStack(Cell(0));
        engine.RunSeconds(c.secondsBeforeQuit);
        // Read before the quit and compared after the restart, so a payment that was lost or taken
        // twice would show.
        const int coins = Coins(), tokens = Crush().TokenCount();
        engine.Quit();

        // Restarts from what is stored; PlayAt would overwrite the coins and the level index that
        // this test wants to see preserved.
        StartGame();
        engine.RunFrames(2);
        EXPECT_TRUE(Cell(0).IsEmpty()) << "the crushed stack stays crushed";
        EXPECT_EQ(Cell(1).TileCount(), 1);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Crush().TokenCount(), tokens);
        EXPECT_EQ(c.tokens > 0 ? tokens : coins, c.tokens > 0 ? c.tokens - 1 : 80);
        if (butterfly) {
            EXPECT_EQ(Remaining(ButterflyColor), 0) << "counted as claimed";
        }
        engine::SceneManager::Unload();
        // Each case needs a player without leftovers. The wipe also removes the unlock flag, which
        // PlayAt by default expects to find stored, so it is put back.
        engine::CurrentPrefs().DeleteAll();
        engine::CurrentPrefs().SetInt(testing_support::UnlockKey, 1);
    }
}

// The info card stays open while the player picks the stack; a tap on it, wherever it lies
// over the board, smashes nothing and costs nothing.
TEST_F(CrushBoosterHandlerTest, ATapOnTheInfoCardOverAStackSmashesNothing) {
    PlayAt(Stacks({{0, 1}, {2}, {}, {}}), LevelSix, /*coins=*/100, /*tokens=*/0);
    PressBooster();
    ASSERT_TRUE(Crush().IsOn());
    engine::Transform& card = Boosters().boosterInfoPanel->transform();
    engine::Transform* body = card.Find("CrushInfoContent");
    ASSERT_NE(body, nullptr);
    const engine::Vec2 onStack = OnStack(Cell(0));
    // The offset from the card to its body: placing the card at the tap point minus this offset
    // puts the body exactly on the stack.
    const engine::Vec3 bodyFromCard = body->Position() - card.Position();
    const engine::Vec3 home = card.Position();
    card.SetPosition(engine::Vec3(onStack.x, onStack.y, 0) - bodyFromCard);

    Press(onStack);
    Release();
    EXPECT_TRUE(Crush().IsOn()) << "still waiting for a stack";
    EXPECT_EQ(Cell(0).TileCount(), 2);
    EXPECT_EQ(Coins(), 100);

    // The same tap works with the card moved away, so it was the card's position alone that
    // blocked the first one.
    card.SetPosition(home);
    TapStack(Cell(0));
    EXPECT_TRUE(Cell(0).IsEmpty()) << "with the card in its place, the stack is smashed";
    EXPECT_EQ(Coins(), 80);
}

TEST_F(CrushBoosterHandlerTest, TheInfoPanelsCancelLeavesCrushModeWithoutPaying) {
    // The player has both a token and enough coins, so a payment of either kind on cancel would be
    // noticed.
    PlayAt(Stacks({{0, 1}, {2}, {}, {}, {}, {}}), LevelSix, /*coins=*/100, /*tokens=*/1);
    int completions = 0;
    Crush().OnComplete.Add([&] { ++completions; });
    PressBooster();
    auto* cancel = Boosters().boosterInfoPanel->gameObject().transform().Find("CancelButton");
    ASSERT_NE(cancel, nullptr);
    cancel->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Crush().IsOn());
    // Cancelling also raises OnComplete, and exactly once, so listeners cannot take the event as a
    // sign that a stack was crushed.
    EXPECT_EQ(completions, 1);
    engine.RunSeconds(0.6);
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_EQ(Crush().TokenCount(), 1);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Cell(0).TileCount(), 2);
    EXPECT_TRUE(Interactable());

    DragStack(Cell(0), FreeCell());  // input is back to normal: the drag plays an action
    EXPECT_EQ(Drag().MoveCount(), 1);
    EXPECT_EQ(Cell(0).TileCount(), 0);
}

TEST_F(CrushBoosterHandlerTest, TheButtonIsNotInteractableOnAnEmptyBoard) {
    // Both a token and coins are at hand, which leaves the empty board as the only reason for the
    // disabled button.
    PlayAt(Stacks({{}, {}, {}, {}}), LevelSix, /*coins=*/100, /*tokens=*/1);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(Interactable());
}

TEST_F(CrushBoosterHandlerTest, PlayOnAfterAnOutOfSpaceFailCrushesTheLowestStacksAndPlayGoesOn) {
    // Sets how many stacks a play-on clears; it has to be in place before the level starts.
    remote->ints["_failOpenUpSpaceCount"] = 3;
    // Heights 5, 1, 4, 2, 6, 3 and one free cell.
    PlayAt(Stacks({{0, 0, 0, 0, 0}, {1}, {2, 2, 2, 2}, {3, 3}, {4, 4, 4, 4, 4, 4}, {5, 5, 5}, {}}),
           LevelSix, /*coins=*/100, /*tokens=*/0);
    // The fail type is set before Fail, since the play-on offer tested here belongs to the
    // out-of-space case.
    Manager().SetFailType(FailTypes::OutOfSpace);
    Manager().Fail();
    engine.RunSeconds(1.5);
    FailPanel& panel = *Service<UIService>().failPanel;
    ASSERT_TRUE(panel.failCanvas->gameObject().ActiveSelf());
    panel.playOnButton->Click();
    EXPECT_EQ(Coins(), 50);
    // The three lowest stacks have 1, 2 and 3 tiles and stand in cells 1, 3 and 5; the others keep
    // their heights. This is checked before another frame runs, so the cells empty on the click.
    const int heightsAfter[] = {5, 0, 4, 0, 6, 0, 0};
    for (int x = 0; x < 7; ++x) EXPECT_EQ(Cell(x).TileCount(), heightsAfter[x]) << "cell " << x;

    engine.RunSeconds(2.5);
    EXPECT_TRUE(Manager().IsPlaying());
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_TRUE(Input().IsInputsOn());
    // Moves a surviving stack onto a cell that was just cleared, which shows that the cell takes
    // tiles again and that input works.
    DragStack(Cell(0), Cell(1));
    engine.RunSeconds(3);
    EXPECT_EQ(Drag().MoveCount(), 1) << "the game runs on";
    EXPECT_TRUE(Manager().IsPlaying());
}

TEST_F(CrushBoosterHandlerTest, ABoardLeftWithNothingToPickUpBringsItsAnnouncedStacksAndPlaysOn) {
    struct Case {
        bool playOn;
        std::vector<std::vector<int>> stacks;
        const char* why;
    };
    // Both routes end with nothing to pick up: in the first only the immovable ball is left after
    // the crush, in the second the play-on clears a board that had no free cell.
    const Case cases[] = {
        {false, {{0, 1}, {ImmovableBallColor}, {}, {}, {}, {}}, "the last movable stack crushed"},
        {true,
         {{0}, {1, 1}, {2}, {ImmovableBallColor, 3}, {4}, {5, 5}, {0, 1}},
         "a play-on clears a full board of seven: nothing was announced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlayAt(Stacks(c.stacks), LevelSix, /*coins=*/100, /*tokens=*/1);
        auto& grid = Service<GridService>();
        if (c.playOn) {
            Manager().SetFailType(FailTypes::OutOfSpace);
            Manager().Fail();
            engine.RunSeconds(1.5);
            Service<UIService>().failPanel->playOnButton->Click();
        } else {
            PressBooster();
            TapStack(Cell(0));
        }
        // Confirms the dead end first; otherwise the wait below could succeed on a stack that was
        // there all along.
        ASSERT_FALSE(grid.IsThereAnyPlayableBase());
        // A new stack alone is not enough: the board must have finished playing and the pause be
        // over before a drag can count as a move.
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                return grid.IsThereAnyPlayableBase() &&
                       !Service<HexTileBoardController>().IsPlaying() && !Manager().IsPaused();
            },
            6 * 60))
            << "the board stays without a stack to pick up";
        HexTileBase* movable = nullptr;
        // Stacks on a ball are passed over because their bottom tile cannot be moved; if several
        // others qualify, the last one found is dragged.
        for (HexTileBase* cell : grid.TileBaseList())
            if (!cell->IsEmpty() && cell->BottomTile()->ColorIndex() != ImmovableBallColor)
                movable = cell;
        DragStack(*movable, FreeCell());
        EXPECT_EQ(Drag().MoveCount(), 1);
        engine::SceneManager::Unload();
    }
}

TEST_F(CrushBoosterHandlerTest, ACrushInTheFrameBeforeTheInfoPanelOpensLeavesTheQueueFree) {
    PlayAt(Stacks({{0, 1}, {2}, {}, {}, {}, {}}), LevelSix, /*coins=*/100, /*tokens=*/1);
    // Clicks directly because PressBooster would run two frames and let the panel open, which is
    // the very moment this test has to get ahead of.
    Crush().boosterButton->Click();  // the info panel comes a frame later
    Press(OnStack(Cell(0)));
    // Checked between press and release: the press alone has to have crushed the stack, before the
    // panel could open.
    ASSERT_FALSE(Crush().IsOn()) << "crushed in the frame the panel was due";
    Release();
    engine.RunSeconds(1);
    EXPECT_FALSE(Manager().IsPaused());
    // A panel request left in the queue would open later with no crush mode behind it and keep the
    // game paused.
    EXPECT_EQ(Service<PopUpService>().PendingCount(), 0u);
    EXPECT_FALSE(Crush().infoPanel->ActiveSelf());

    // The win panel uses the same queue, so it can only appear if the cancelled info panel no
    // longer holds a place there.
    Manager().Win();
    engine.RunSeconds(1.5);
    EXPECT_TRUE(Service<UIService>().winPanel->winCanvas->gameObject().ActiveInHierarchy())
        << "the queue opens the win panel";
}

TEST_F(CrushBoosterHandlerTest, TheVignetteIsCheckedAgainWhenCrushModeEnds) {
    // Ten equal stacks with the last one emptied give nine filled cells, enough for the vignette.
    std::vector<std::vector<int>> stacks(10, {0, 1});
    stacks.back().clear();  // nine of ten cells filled
    PlayAt(Stacks(stacks), LevelSix, /*coins=*/100, /*tokens=*/1);
    auto& post = Service<PostProcessService>();
    ASSERT_TRUE(post.VignetteOn());
    PressBooster();
    TapStack(Cell(0));
    // Crushing one stack leaves eight of ten cells filled. No time is run after the tap, so the
    // end of crush mode must itself bring the new check.
    EXPECT_FALSE(post.VignetteOn()) << "eight of ten";
}

}  // namespace
