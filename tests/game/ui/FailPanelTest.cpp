/*
 * Loses a level on a running game scene and checks the screen that follows. A test starts a level,
 * sets the fail kind, calls Fail, lets the panel fade in, and then reads the buttons or taps one.
 * What is offered depends on the fail kind, the coins, the boss flag and the stacks on the board,
 * so these are in place before the fail. Loops over cases unload the scene after each pass, so
 * that the next one starts with a fresh panel.
 */
#include "game/ui/FailPanel.h"

#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "engine/core/Input.h"
#include "game/board/GridService.h"
#include "game/board/HexTileBase.h"
#include "game/goals/TaskService.h"

using namespace engine;
using namespace game;

namespace {

class FailPanelTest : public testing_support::UiSceneFixture {
protected:
    FailPanel& Panel() { return *Ui().failPanel; }
    // The boss flag and the fail kind are set before Fail, because the panel is filled from them
    // when it opens. The wait at the end outlasts the fade, so callers can tap at once.
    void FailAfterOpen(FailTypes kind, bool boss = false) {
        Manager().CurrentLevel()->IsBossLevel = boss;
        Manager().SetFailType(kind);
        Manager().Fail();
        engine.RunSeconds(0.6);  // the fade-in
    }
    // Looks at the whole chain of parents: a button that is itself active still counts as hidden
    // when an ancestor is switched off.
    static bool Shown(const Button& b) { return b.gameObject().ActiveInHierarchy(); }
};

// One purse and the lock state it should give. With a cost of 50, 49 coins lock the continues and
// 50 unlock them, so the limit itself is affordable.
struct CoinCase {
    int coins;
    bool boss;
    bool continuesInteractable;
};

TEST_F(FailPanelTest, ContinuesAreOfferedButLockedWhenTheCoinsDoNotCoverThem) {
    const CoinCase cases[] = {
        {49, false, false}, {50, false, true}, {0, true, false}, {500, true, true}};
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << (c.boss ? " coins, boss" : " coins"));
        Play(0, c.coins);
        FailAfterOpen(FailTypes::OutOfSpace, c.boss);
        EXPECT_TRUE(Panel().failCanvas->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(Shown(*Panel().playOnButton));
        EXPECT_EQ(Panel().playOnButton->IsInteractable(), c.continuesInteractable);
        // An out-of-space fail keeps this button's group hidden, so only its own active flag is
        // checked here, not whether it is on the screen.
        EXPECT_TRUE(Panel().addMoveButton->gameObject().ActiveSelf());
        EXPECT_EQ(Panel().addMoveButton->Interactable(), c.continuesInteractable);
        EXPECT_EQ(Panel().addMoveCostText->GetText(), "50 <sprite=0>");
        EXPECT_EQ(Shown(*Panel().retryButton), !c.boss);
        EXPECT_EQ(Shown(*Panel().skipLevelButton), c.boss);
        // A boss level puts skip in the place of retry, and skip stays usable even with 0 coins.
        if (c.boss) {
            EXPECT_TRUE(Panel().skipLevelButton->IsInteractable());
        }
        SceneManager::Unload();
    }
}

// Only the continue that helps with the fail is on the screen.
TEST_F(FailPanelTest, EachFailKindShowsItsOwnReasonAndItsOwnContinue) {
    struct KindCase {
        FailTypes kind;
        bool playOn, addMove, addTime;
    };
    const KindCase cases[] = {{FailTypes::OutOfSpace, true, false, false},
                              {FailTypes::OutOfMoves, false, true, false},
                              {FailTypes::TimeUp, false, false, true}};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Play();
        FailAfterOpen(c.kind, /*boss=*/true);
        EXPECT_EQ(Panel().outOfSpaceFail->ActiveSelf(), c.kind == FailTypes::OutOfSpace);
        EXPECT_EQ(Panel().outOfMovesFail->ActiveSelf(), c.kind == FailTypes::OutOfMoves);
        EXPECT_EQ(Panel().timeUpFail->ActiveSelf(), c.kind == FailTypes::TimeUp);
        EXPECT_EQ(Shown(*Panel().playOnButton), c.playOn);
        EXPECT_EQ(Shown(*Panel().addMoveButton), c.addMove);
        EXPECT_EQ(Shown(*Panel().addTimeButton), c.addTime);
        // The copy of the task bar belongs to the out-of-space fail; the other two kinds leave the
        // pointer null.
        EXPECT_EQ(Panel().CurrentTaskPanel() != nullptr, c.kind == FailTypes::OutOfSpace);
        SceneManager::Unload();
    }
}

TEST_F(FailPanelTest, PlayOnSpendsTheCostClearsStacksAndReturnsToPlay) {
    // Six cells with six stacks, and 120 coins: the continue costs 50, which leaves the 70
    // expected below.
    Play(testing_support::RowLevel(6, 6), 0, /*coins=*/120);
    FailAfterOpen(FailTypes::OutOfSpace);
    Tap(*Panel().playOnButton);
    EXPECT_EQ(Coins(), 70);
    EXPECT_TRUE(Service<GridService>().IsAllBasesEmpty()) << "the play-on continue freed the board";
    EXPECT_TRUE(Manager().IsPlaying());
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_FALSE(Panel().playOnButton->Interactable()) << "no second press while it fades";
    EXPECT_TRUE(Service<PopUpService>().IsOn()) << "the queue waits for the fade-out";
    // Play resumes on the tap itself, but the pop-up stays registered until the fade has run,
    // hence the second round of checks after this wait.
    engine.RunSeconds(0.6);
    EXPECT_FALSE(Service<PopUpService>().IsOn());
    EXPECT_FALSE(Panel().failCanvas->gameObject().ActiveSelf());
    EXPECT_FALSE(Manager().IsPaused()) << "the late release finds no request open";
}

TEST_F(FailPanelTest, PlayOnIsLockedOnABoardWithoutAStackToClear) {
    // Three cells without a stack. 500 coins would pay for the continue ten times over, so the
    // lock can only come from the empty board.
    Play(testing_support::RowLevel(3, 0), 0, /*coins=*/500);
    FailAfterOpen(FailTypes::OutOfSpace);
    EXPECT_FALSE(Panel().playOnButton->IsInteractable());
    EXPECT_TRUE(Panel().retryButton->IsInteractable());
}

TEST_F(FailPanelTest, AnOutOfSpaceFailShowsACopyOfTheTaskBarThatTheNextOpenReplaces) {
    Play();
    FailAfterOpen(FailTypes::OutOfSpace);
    GameObject* first = Panel().CurrentTaskPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().Parent(), Panel().taskPanelPoint);
    const TaskDisplay* icon = Service<TaskService>().GetTaskDisplay(-1);
    ASSERT_NE(icon, nullptr);
    // The copy may hold several texts, so one match with the live counter is enough.
    bool showsTheCount = false;
    for (const Text* text : first->GetComponentsInChildren<Text>())
        showsTheCount |= text->GetText() == icon->remainingText->GetText();
    EXPECT_TRUE(showsTheCount) << "the copy shows what was still to collect";
    EXPECT_TRUE(first->ActiveInHierarchy());
    // Closes the first panel through its continue, so that the second fail opens it anew.
    Tap(*Panel().playOnButton);
    engine.RunSeconds(0.6);

    Manager().SetFailType(FailTypes::OutOfSpace);
    Manager().Fail();
    engine.RunFrame();
    GameObject* second = Panel().CurrentTaskPanel();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The children are counted one frame after the new copy was found, which leaves time for the
    // old one to be removed.
    engine.RunFrame();
    EXPECT_EQ(Panel().taskPanelPoint->Children().size(), 1u) << "the first copy is gone";
}

TEST_F(FailPanelTest, TheDeveloperKeyFFailsTheLevelOutOfSpace) {
    Play();
    // Starts from a different kind, so that OutOfSpace at the end proves the key set it.
    Manager().SetFailType(FailTypes::TimeUp);
    engine.Script()->TapKey(Key::F);
    engine.RunFrame();
    EXPECT_FALSE(Manager().IsPlaying());
    EXPECT_EQ(Manager().FailType, FailTypes::OutOfSpace);
    EXPECT_TRUE(Panel().failCanvas->gameObject().ActiveSelf());
}

TEST_F(FailPanelTest, RetryReloadsTheLevelAndReportsTheRestart) {
    Play();
    FailAfterOpen(FailTypes::OutOfSpace);
    int loads = SceneManager::LoadCount();
    // Drops the events of the start and the fail; whatever is recorded from here on comes from the
    // tap.
    analytics->Clear();
    Tap(*Panel().retryButton);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    ASSERT_FALSE(analytics->Events().empty());
    EXPECT_EQ(analytics->Events().back().name, "level_restart");
}

}  // namespace
