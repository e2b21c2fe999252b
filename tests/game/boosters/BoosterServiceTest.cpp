/*
 * Starts levels through PlayAt and checks when the crush booster's button is shown, when it can be
 * pressed, and whether it carries a token count or a coin price. The unlock panel, the remote
 * tables and the free token grants are covered the same way. Stored preferences carry tokens and
 * the unlock flag from one PlayAt to the next, which is how retries are tested. Remote values have
 * to be set before PlayAt. Its level index counts won levels, so index 4 is level 5.
 */
#include "game/boosters/BoosterService.h"

#include <gtest/gtest.h>

#include "BoosterFixture.h"

using namespace game;

namespace {

class BoosterServiceTest : public testing_support::BoosterFixture {
protected:
    // Two filled cells leave a stack on the board even after cell 0 is crushed, since an empty
    // board would disable the button by itself.
    static LevelData Board() { return Stacks({{0, 1}, {2, 2, 2}, {}, {}}); }
};

TEST_F(BoosterServiceTest, AFreshPlayerMeetsTheCrushBoosterAtLevelFiveWithOneTokenAndThenThePrice) {
    PlayAt(Board(), /*levelIndex=*/3, /*coins=*/0);
    EXPECT_FALSE(ButtonShown()) << "level 4: still locked";

    // No token count is passed, so the 1 on the badge is the stored default rather than something
    // this test wrote.
    PlayAt(Board(), /*levelIndex=*/4, /*coins=*/0);
    ASSERT_TRUE(ButtonShown()) << "level 5";
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Crush().tokenCountText->GetText(), "1");
    EXPECT_FALSE(PriceShown());
    EXPECT_TRUE(Interactable()) << "a token is enough without coins";

    PressBooster();
    TapStack(Cell(0));
    // The fallback of -1 tells a missing key from a stored zero.
    EXPECT_EQ(engine::CurrentPrefs().GetInt(testing_support::TokenKey, -1), 0)
        << "the token count is stored under the booster's own key";
    EXPECT_FALSE(BadgeShown());
    ASSERT_TRUE(PriceShown());
    EXPECT_EQ(Crush().costText->GetText(), "20 <sprite=0>");
    // Waits until the smash is over and the pause lifted, so that only the lack of tokens and
    // coins can keep the button disabled.
    engine.RunSeconds(2.5);
    EXPECT_FALSE(Interactable()) << "no token and no coins";
}

TEST_F(BoosterServiceTest, WithoutATokenTheButtonFollowsTheCoinsAtOnce) {
    PlayAt(Board(), 6, /*coins=*/19, /*tokens=*/0);
    EXPECT_FALSE(Interactable()) << "19 coins do not cover 20";
    // Reaches the price exactly, 19 + 1 = 20, and no frame runs before the check: the button has
    // to react to the inventory change itself.
    Service<PlayerInventory>().AddAmount<CoinItem>(1);
    EXPECT_TRUE(Interactable());
    Service<PlayerInventory>().AddAmount<CoinItem>(-1);
    EXPECT_FALSE(Interactable());
}

TEST_F(BoosterServiceTest, OnAWinTheButtonSlidesDownOffTheScreen) {
    PlayAt(Board(), 6, /*coins=*/100);
    ASSERT_TRUE(ButtonShown());
    engine::RectTransform& holder =
        *Crush().boosterButtonHolder->GetComponent<engine::RectTransform>();
    // The highest corner stands for the whole holder: once it is below zero, so is everything
    // else.
    auto top = [&] {
        float highest = -INFINITY;
        for (engine::Vec3 corner : holder.WorldCorners()) highest = std::max(highest, corner.y);
        return highest;
    };
    float lastTop = top();
    bool rose = false;
    Manager().Win();
    EXPECT_FALSE(Interactable());
    for (int frame = 0; frame < 40; ++frame) {
        engine.RunFrame();
        // Compares with the previous frame and keeps a true result, so a short upward swing before
        // the slide is caught even if the button ends up off screen.
        rose |= top() > lastTop;
        lastTop = top();
    }
    EXPECT_FALSE(rose) << "it never moves up over the board";
    EXPECT_LT(top(), 0) << "all of it below the screen's bottom edge";
}

TEST_F(BoosterServiceTest, TheUnlockPanelShowsOnceEverAtTheFirstUnlockedLevel) {
    PlayAt(Board(), 4, 0, -1, /*unlockSeen=*/false);
    ASSERT_TRUE(Boosters().IsUnlockPanelOpen());
    EXPECT_TRUE(Boosters().boosterUnlockPanel->gameObject().ActiveSelf());
    EXPECT_TRUE(Crush().unlockPanel->ActiveSelf()) << "the crush booster's own content";
    EXPECT_TRUE(Manager().IsPaused()) << "through the pop-up queue";
    EXPECT_FALSE(Interactable()) << "not while paused";
    Boosters().CloseUnlockPanel();
    // Gives the panel time to close; the pause is lifted and the button usable only after that.
    engine.RunSeconds(0.6);
    EXPECT_FALSE(Boosters().boosterUnlockPanel->gameObject().ActiveSelf());
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_TRUE(Interactable());
    EXPECT_EQ(engine::CurrentPrefs().GetInt(testing_support::UnlockKey, 0), 1);

    // With unlockSeen left true PlayAt does not write the flag, so the 1 stored by the first
    // showing is what keeps the panel shut.
    PlayAt(Board(), 4, 0);  // the stored flag as the first start left it
    engine.RunFrames(3);
    EXPECT_FALSE(Boosters().IsUnlockPanelOpen()) << "a retry of the level shows it no more";
    EXPECT_FALSE(Manager().IsPaused());
}

TEST_F(BoosterServiceTest, TheFirstLevelNeverShowsTheBoosterWhateverTheRemoteUnlockLevel) {
    // The first entry asks for unlock level 1 at a price of 20. At index 0 the booster stays
    // hidden all the same and no unlock is recorded; at index 1 the same table lets it through.
    remote->texts["_boostersDetails"] = "1,20;3,30;8,40";
    PlayAt(Board(), 0, 500, -1, /*unlockSeen=*/false);
    EXPECT_EQ(Boosters().UndoFirstLevel(), 0);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(Boosters().IsUnlockPanelOpen());
    EXPECT_EQ(engine::CurrentPrefs().GetInt(testing_support::UnlockKey, 0), 0)
        << "the first unlock is still to come";

    PlayAt(Board(), 1, 500, -1, false);
    EXPECT_TRUE(ButtonShown()) << "level 2 with an unlock level of 1";
    EXPECT_TRUE(Boosters().IsUnlockPanelOpen());
}

TEST_F(BoosterServiceTest, TheRemoteTablesTakeEffectOnlyInTheThreeEntryForm) {
    struct DetailsCase {
        const char* details;
        const char* freeToken;
        int unlock, cost, period, amount;
        const char* why;
    };
    // The details need exactly three entries, or the free token text is ignored as well. Of the
    // entries only the first counts, and it needs exactly two numbers, otherwise 5 and 20 both
    // stay. The free token text is judged separately and also needs two numbers, otherwise 10 and
    // 1 stay.
    const DetailsCase cases[] = {
        {nullptr, "3,2", 5, 20, 10, 1, "the default details have one entry"},
        {"5,20;3,30", "3,2", 5, 20, 10, 1, "two entries: nothing is read"},
        {"7,25;x;y", "3,2", 7, 25, 3, 2, "later entries are not read"},
        {"7;3,30;8,40", "3,2", 5, 20, 3, 2, "one number keeps the defaults"},
        {"7,25,1;3,30;8,40", "3,2", 5, 20, 3, 2, "three numbers keep the defaults"},
        {" 7 , 25;;", "3", 7, 25, 10, 1, "blanks allowed; a free token of one number is broken"},
        {"7,x;1,1;1,1", "3,2,1", 5, 20, 10, 1, "a broken number keeps both defaults"},
        {"5,20;3,30;8,40;", "3,2", 5, 20, 10, 1, "a trailing separator makes four entries"},
    };
    for (const DetailsCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The texts outlive a case, so without clearing them the null case would still see the
        // details of an earlier one.
        remote->texts.clear();
        if (c.details) remote->texts["_boostersDetails"] = c.details;
        remote->texts["_boostersFreeToken"] = c.freeToken;
        PlayAt(Board(), 8, 500);
        EXPECT_EQ(Boosters().UndoFirstLevel(), c.unlock);
        EXPECT_EQ(Boosters().UndoCost(), c.cost);
        EXPECT_EQ(Crush().Cost(), c.cost);
        EXPECT_EQ(Crush().UnlockLevel(), c.unlock);
        EXPECT_EQ(Boosters().FreeTokenPerLevel(), c.period);
        EXPECT_EQ(Boosters().FreeTokenAmount(), c.amount);
    }
}

TEST_F(BoosterServiceTest, FreeTokensComeAtTheStartOfEveryTenthLevelAndNotAgainOnARetry) {
    struct TokenCase {
        int levelIndex, tokensAfter;
        const char* why;
    };
    // The steps build on each other and must run in this order: the stored count goes 0, 1, 1, 1,
    // 2, 2.
    const TokenCase steps[] = {
        {8, 0, "level 9"},   {9, 1, "level 10 grants one"}, {9, 1, "a retry of level 10"},
        {10, 1, "level 11"}, {19, 2, "level 20"},           {19, 2, "a retry of level 20"},
    };
    // Replaces the default single token by zero once; PlayAt is then called without a token count
    // so that grants add up.
    engine::CurrentPrefs().SetInt(testing_support::TokenKey, 0);
    for (const TokenCase& s : steps) {
        SCOPED_TRACE(s.why);
        PlayAt(Board(), s.levelIndex, 0);
        EXPECT_EQ(Crush().TokenCount(), s.tokensAfter);
        EXPECT_EQ(Crush().tokenCountText->GetText(),
                  s.tokensAfter > 0 ? std::to_string(s.tokensAfter) : "0");
    }
}

TEST_F(BoosterServiceTest, ARemotePeriodGrantsItsAmountToBoostersUnlockedBelowTheLevel) {
    remote->texts["_boostersDetails"] = "3,20;3,30;8,40";
    remote->texts["_boostersFreeToken"] = "3,2";
    // The indices stand for levels 1, 2, 3, 6 and 9. With a period of 3 and an amount of 2, levels
    // 6 and 9 bring the count to 2 and 4.
    const struct {
        int levelIndex, tokensAfter;
    } steps[] = {{0, 0}, {1, 0}, {2, 0}, {5, 2}, {8, 4}};
    engine::CurrentPrefs().SetInt(testing_support::TokenKey, 0);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.levelIndex + 1);
        PlayAt(Board(), s.levelIndex, 0);
        EXPECT_EQ(Crush().TokenCount(), s.tokensAfter)
            << "level 3 unlocks it but is not below its unlock level; level 6 and 9 grant";
    }
}

}  // namespace
