/*
 * Checks the coin amount in the inventory against the one on the display. The stored amount
 * changes at once, while the display counts up over time, after a claim only when the first flying
 * coin lands. The tests start from a known amount, gain or spend coins, and read both sides at
 * chosen moments. The rounding of the count and the display's move onto a panel are checked as
 * well.
 */
#include "game/boosters/CoinService.h"

#include <gtest/gtest.h>

#include <string>

#include "../ui/UiSceneFixture.h"
#include "codebase/pool/Pool.h"

using namespace engine;
using namespace game;

namespace {

class CoinServiceTest : public testing_support::UiSceneFixture {
protected:
    // Hides the base fixture's Coins(), the stored amount, which the tests therefore call as
    // UiSceneFixture::Coins().
    CoinService& Coins() { return Service<CoinService>(); }
    std::string Shown() { return Coins().Display().coinText->GetText(); }
    // The gain texts showing `text` right now.
    int GainTextsShowing(const std::string& text) {
        int showing = 0;
        // Pooled labels can be inactive and still hold an old text, so the text alone is not
        // enough.
        for (Text* label : codebase::Pool::GetPooledItems(Ui().gainTextTemplate))
            if (label->gameObject().ActiveInHierarchy() && label->GetText() == text) ++showing;
        return showing;
    }
    Vec3 Start() { return Vec3(540, 960, 0); }
};

// Every coin pops out within 0.2 s and takes at least 1 s to arrive, at most 1.3 s.
TEST_F(CoinServiceTest, AClaimIsCreditedAtOnceAndCountsUpWhenTheFirstCoinArrives) {
    Play(0, /*coins=*/100);
    Coins().ClaimCoin(30, Start(), 10);
    EXPECT_EQ(UiSceneFixture::Coins(), 130) << "stored before anything flies";
    engine.RunSeconds(0.95);
    EXPECT_EQ(Shown(), "100") << "nothing has landed";
    // The window runs from 0.95 s to 1.35 s after the claim and so spans the earliest and the
    // latest arrival.
    ASSERT_TRUE(RunUntil([&] { return Shown() != "100"; }, 0.4));
    EXPECT_EQ(GainTextsShowing("30"), 1) << "the gain as plain digits";
    engine.RunSeconds(0.1);
    int midway = std::stoi(Shown());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 130) << "counting up";
    // Long enough for the late coins to land too; a credit for each of them would push the total
    // past 130.
    engine.RunSeconds(0.6);
    EXPECT_EQ(Shown(), "130");
    EXPECT_EQ(UiSceneFixture::Coins(), 130) << "credited once, not once per coin";
}

TEST_F(CoinServiceTest, ClaimingNothingStillFliesAndShowsZero) {
    Play(0, /*coins=*/100);
    Coins().ClaimCoin(0, Start(), 10);
    engine.RunSeconds(1.4);
    EXPECT_EQ(GainTextsShowing("0"), 1);
    EXPECT_EQ(UiSceneFixture::Coins(), 100);
    EXPECT_EQ(Shown(), "100");
}

TEST_F(CoinServiceTest, SpendingDuringACountShowsTheFinalAmountAtOnce) {
    Play(0, /*coins=*/100);
    Inventory().AddAmount<CoinItem>(50);
    engine.RunSeconds(0.2);
    EXPECT_NE(Shown(), "150");
    // 100 + 50 - 40 = 110, shown without running a frame. The wait that follows would expose the
    // old count if it still ran on toward 150.
    Inventory().AddAmount<CoinItem>(-40);
    EXPECT_EQ(Shown(), "110");
    engine.RunSeconds(0.5);
    EXPECT_EQ(Shown(), "110") << "the cut-off count does not come back";
}

TEST_F(CoinServiceTest, ASecondQuickGainCountsFromItsOwnStart) {
    Play(0, /*coins=*/100);
    Inventory().AddAmount<CoinItem>(50);
    engine.RunSeconds(0.1);
    Inventory().AddAmount<CoinItem>(10);
    engine.RunFrame();
    engine.RunFrame();
    // The second count starts from the 150 already owned, not from the number the first count had
    // reached, so the text must lie between 150 and 160.
    int shown = std::stoi(Shown());
    EXPECT_GE(shown, 150);
    EXPECT_LE(shown, 160);
    engine.RunSeconds(0.5);
    EXPECT_EQ(Shown(), "160");
}

TEST(CoinDisplayerTest, TheCountRoundsHalvesToEven) {
    // Ties go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4, -1.5 and -2.5
    // both give -2.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4},   {2.4f, 2},   {2.6f, 3},
                                           {0.5f, 0}, {-0.5f, 0},  {-1.5f, -2}, {-2.5f, -2},
                                           {7.0f, 7}, {10.49f, 10}};
    for (auto [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RoundHalfToEven(value), expected);
    }
}

TEST_F(CoinServiceTest, ThePanelTakesTheDisplayWhereItSatAtStartUp) {
    Play();
    RectTransform& display = *Coins().Display().GetComponent<RectTransform>();
    Vec2 start = display.AnchoredPosition();
    Vec2 onScreen = display.ScreenPosition();
    // Hiding and moving the display first proves that SetPanel restores the start-up position and
    // visibility instead of keeping the current ones.
    Coins().Display().SetActive(false);
    display.SetAnchoredPosition({0, 0});
    Transform& panel = Ui().winPanel->winCanvas->transform();
    Coins().SetPanel(panel);
    EXPECT_EQ(display.transform().Parent(), &panel);
    EXPECT_EQ(Coins().Display().panel->Alpha(), 1);
    engine.RunFrame();
    EXPECT_EQ(display.AnchoredPosition(), start);
    EXPECT_EQ(display.ScreenPosition(), onScreen) << "the panel covers the screen";
}

}  // namespace
