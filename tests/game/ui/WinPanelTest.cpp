/*
 * Checks what happens between a win and the next level: the panel that opens, the claims it
 * offers, the coins they pay and the reload that follows. The tests start a level at a chosen
 * counter, win it through the manager and let game time run, since the panel opens a second later
 * and its buttons accept presses later still. Coins and scene loads are then counted around a
 * press. Remote values that decide the kind of level end are set before the level starts. The last
 * tests look at the store itself, to show that a prize does not depend on its animation.
 */
#include "game/ui/WinPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/boosters/CoinService.h"
#include "game/level/SaveLoadService.h"
#include "support/JournalPrefs.h"

using namespace engine;
using namespace game;

namespace {

class WinPanelTest : public testing_support::UiSceneFixture {
protected:
    WinPanel& Panel() { return *Ui().winPanel; }
    bool IsShown() { return Panel().winCanvas->gameObject().ActiveInHierarchy(); }
    // Wins the level and waits until the panel's buttons can be pressed.
    void WinAndWaitForButtons(Button& button) {
        Manager().Win();
        ASSERT_TRUE(RunUntil([&] { return button.IsInteractable(); }, 6));
    }
    // The multiplier of the cell nearest the pin, the first of equally near ones.
    int MultiplierUnderPin() {
        codebase::MultiplierPalette& palette = *Panel().palette;
        Vec3 pin = palette.pin->transform().Position();
        int best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (codebase::MultiplierCell* cell : palette.cellList) {
            float d = Vec3::Distance(cell->transform().Position(), pin);
            if (d < bestDistance) {
                bestDistance = d;
                best = cell->Multiplier();
            }
        }
        return best;
    }
};

TEST_F(WinPanelTest, AWinOpensThePanelOneSecondLaterAndNextLevelReloadsIntoTheNextLevel) {
    Play(/*levelIndex=*/3);
    // Starting the game has already loaded a scene, so the reload is told by the difference and
    // not by a fixed count.
    int loads = SceneManager::LoadCount();
    Manager().Win();
    engine.RunSeconds(0.9);
    EXPECT_FALSE(IsShown());
    engine.RunSeconds(0.2);
    EXPECT_TRUE(IsShown());
    EXPECT_TRUE(Service<PopUpService>().IsOn()) << "opened through the pop-up queue";

    Button& next = *Panel().nextLevelButton;
    EXPECT_EQ(Panel().nextLevelButtonText->GetText(), "LEVEL 4") << "the level just won";
    EXPECT_FALSE(next.IsInteractable());
    ASSERT_TRUE(RunUntil([&] { return next.IsInteractable(); }, 6));
    EXPECT_EQ(Panel().nextLevelButtonText->GetText(), "LEVEL 5") << "once it has grown in";
    EXPECT_EQ(Coins(), 500) << "a plain level end gives no coins";

    Tap(next);
    engine.RunFrame();
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    EXPECT_EQ(Ui().InGame()->levelText->GetText(), "LEVEL 5");
}

// The counter holds levels won, so the level being played is one higher: 4 wins means level 5.
struct LevelEndCase {
    int levelIndexBeforeWin;
    bool rewarded;
};

TEST_F(WinPanelTest, FromTheFirstRewardedLevelOnTheClaimsAndTheRouletteReplaceNextLevel) {
    remote->ints["_firstLevelOfRewardedLevelEnd"] = 5;
    // With 5 as the first rewarded level, these are level 4 just before it, level 5 itself and
    // level 10 beyond it.
    const LevelEndCase cases[] = {{3, false}, {4, true}, {9, true}};
    for (const LevelEndCase& c : cases) {
        SCOPED_TRACE(c.levelIndexBeforeWin + 1);
        Play(c.levelIndexBeforeWin);
        Manager().Win();
        engine.RunSeconds(1.1);
        EXPECT_EQ(Panel().IsRewardedLevelEnd(), c.rewarded);
        EXPECT_EQ(Panel().nextLevelButton->gameObject().ActiveSelf(), !c.rewarded);
        EXPECT_EQ(Panel().claimButton->gameObject().ActiveSelf(), c.rewarded);
        EXPECT_EQ(Panel().rewardedClaimButton->gameObject().ActiveSelf(), c.rewarded);
        EXPECT_EQ(Panel().palette->gameObject().ActiveSelf(), c.rewarded);
        if (c.rewarded) {
            // The plain claim offers the prize of 10 without a multiplier.
            EXPECT_EQ(Panel().claimButtonText->GetText(), "10 <sprite=0>");
            EXPECT_TRUE(Panel().palette->IsPlaying());
        }
        // Closes this case's scene before the next one sets its own counter and starts.
        SceneManager::Unload();
    }
}

TEST_F(WinPanelTest, TheRewardedClaimPaysThePrizeTimesTheCellUnderThePinAndStopsThePin) {
    remote->ints["_firstLevelOfRewardedLevelEnd"] = 5;
    Play(/*levelIndex=*/4, /*coins=*/100);
    WinAndWaitForButtons(*Panel().rewardedClaimButton);
    engine.RunSeconds(0.37);  // somewhere along the sweep
    // Read before the press, while the pin still moves. With a cell of 3 the button would say 30
    // and the coins would end at 100 + 30 = 130.
    int multiplier = MultiplierUnderPin();
    EXPECT_EQ(Panel().rewardedClaimButtonText->GetText(),
              std::to_string(10 * multiplier) + " <sprite=0>");

    Tap(*Panel().rewardedClaimButton);
    // Taken after the press, as the pin may still move until the press is handled; from here on it
    // has to stand still.
    Vec3 pinAtPress = Panel().palette->pin->transform().Position();
    EXPECT_EQ(Panel().palette->ActiveMultiplier(), multiplier);
    EXPECT_FALSE(Panel().claimButton->IsInteractable());
    EXPECT_FALSE(Panel().rewardedClaimButton->IsInteractable());
    int loads = SceneManager::LoadCount();
    // 1.5 seconds fall just short of the reload and the next 0.2 carry past it. The coins must be
    // there while the old scene is still open.
    engine.RunSeconds(1.5);
    EXPECT_EQ(Panel().palette->pin->transform().Position(), pinAtPress) << "the roulette stopped";
    EXPECT_EQ(Coins(), 100 + 10 * multiplier);
    EXPECT_EQ(SceneManager::LoadCount(), loads);
    engine.RunSeconds(0.2);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "1.6 s after the claim";
}

TEST_F(WinPanelTest, ThePlainClaimPaysThePrizeOnceAndAZeroPrizeReloadsAtOnce) {
    remote->ints["_firstLevelOfRewardedLevelEnd"] = 1;
    Play(/*levelIndex=*/0, /*coins=*/100);
    WinAndWaitForButtons(*Panel().claimButton);
    Tap(*Panel().claimButton);
    Tap(*Panel().claimButton);  // locked after the first press
    engine.RunSeconds(1.5);
    // 100 + 10 = 110. A second payment from the second tap would make it 120.
    EXPECT_EQ(Coins(), 110);
    SceneManager::Unload();

    // With no prize there are no coins to wait for, so the load count is already one higher after
    // the single frame that Tap runs.
    remote->ints["_levelEndPrize"] = 0;
    Play(/*levelIndex=*/0, /*coins=*/100);
    WinAndWaitForButtons(*Panel().claimButton);
    int loads = SceneManager::LoadCount();
    Tap(*Panel().claimButton);
    EXPECT_EQ(SceneManager::LoadCount(), loads + 1);
    engine.RunFrame();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(WinPanelTest, ABossWinOpensTheBossPanelWhoseClaimPaysTheBossPrize) {
    Play(/*levelIndex=*/9, /*coins=*/0);
    // The level is marked as a boss level before the win, which decides by this mark which panel
    // opens.
    Manager().CurrentLevel()->IsBossLevel = true;
    Manager().Win();
    engine.RunSeconds(1.6);
    BossWinPanel& boss = *Panel().bossWinPanel;
    // After 1.6 seconds the regular panel, due one second after a win, would have been open, so it
    // was passed over and is not just late.
    EXPECT_FALSE(IsShown());
    EXPECT_TRUE(boss.bossWinCanvas->gameObject().ActiveInHierarchy());
    EXPECT_EQ(boss.coinText->GetText(), "+200");
    Tap(*boss.claimButton);
    Tap(*boss.claimButton);
    engine.RunSeconds(1.5);
    // The player began with 0 coins, so 200 is one prize in spite of the two taps.
    EXPECT_EQ(Coins(), 200);
}

// Frames whose game time lags their real time (a stalled frame is capped to a third of a
// second, a minimised window runs none): the reload after a claim, 1.6 s of real time, may
// come before the first coin lands on game time. The prize is paid by then all the same.
TEST_F(WinPanelTest, AClaimIsPaidByTheReloadWhenGameTimeLagsRealTime) {
    struct Case {
        bool boss;
        int coinsAfter;
    };
    // The plain claim gives 100 + 10 and the boss claim 100 + 200, both from the same counter and
    // purse.
    for (Case c : {Case{false, 110}, Case{true, 300}}) {
        SCOPED_TRACE(c.boss ? "boss claim" : "plain claim");
        remote->ints["_firstLevelOfRewardedLevelEnd"] = 1;
        Play(/*levelIndex=*/9, /*coins=*/100);
        Manager().CurrentLevel()->IsBossLevel = c.boss;
        Button* claim = c.boss ? Panel().bossWinPanel->claimButton : Panel().claimButton;
        WinAndWaitForButtons(*claim);
        int loads = SceneManager::LoadCount();
        Tap(*claim);
        // Slowed only after the press, so the win and the panel run at full speed. At a quarter of
        // it, the 1.6 real seconds up to the reload are just 0.4 seconds of game time.
        Time::SetTimeScale(0.25f);
        ASSERT_TRUE(RunUntil([&] { return SceneManager::LoadCount() > loads; }, 2));
        // The time scale is shared by the whole program and would slow the next case too.
        Time::SetTimeScale(1);
        engine.RunFrame();
        EXPECT_EQ(Coins(), c.coinsAfter);
        SceneManager::Unload();
    }
}

TEST_F(WinPanelTest, AClaimIsKeptWhenTheApplicationClosesBeforeItsCoinsLand) {
    remote->ints["_firstLevelOfRewardedLevelEnd"] = 1;
    Play(/*levelIndex=*/0, /*coins=*/100);
    WinAndWaitForButtons(*Panel().claimButton);
    Tap(*Panel().claimButton);
    engine.Quit();
    // Read from the store, because the inventory service went away with the game. The claim had a
    // single frame to be written.
    EXPECT_EQ(CurrentPrefs().GetInt(testing_support::CoinKey, 0), 110);
}

// What a win stores lands in one transaction: the counter, the deleted save, the quest step and
// the prize of the condition it meets. The prize is on the books at the win; the counter shows it
// only when its coins have landed.
TEST_F(WinPanelTest, AWinStoresItsCounterSaveQuestStepAndQuestPrizeInOneTransaction) {
    auto journal = std::make_unique<testing_support::JournalPrefs>();
    // The prefs own the journal from the moment it is handed over; this reference borrows it to
    // look at the writes.
    testing_support::JournalPrefs& store = *journal;
    CurrentPrefs().SetInt("trackable-base-keyInventoryItemcrush_booster_unlock", 1);
    SetCurrentPrefs(std::move(journal));
    const std::string questKey = std::string(LevelCondition::ProgressKeyPrefix) + "00";
    // 2 of the 3 steps, stored before the bar is initialised, so this win meets the condition and
    // earns the 25 coins.
    store.SetInt(questKey, 2);
    Play(/*levelIndex=*/3, /*coins=*/100);
    // The save is put in after Play, so the start does not find it and try to bring that level
    // back.
    store.SetString(SaveLoadService::SaveHash,
                    "{}");  // a level in progress, as far as the win cares
    store.SetInt(SaveLoadService::SaveMoveCountHash, 4);
    QuestSlider& bar = *Panel().questSliders.at(0);
    auto condition = std::make_shared<LevelCondition>();
    condition->amountToMetCondition = 3;
    condition->prize = 25;
    bar.SetConditions({condition});
    bar.Init("0", Container().GetServiceLocator());

    Manager().Win();
    // The number of the transaction that last wrote the key. The other keys must carry the same
    // one, and the deletions of the save count as writes here.
    const int win = store.BatchOf(testing_support::LevelKey);
    EXPECT_GT(win, 0) << "the counter is written inside a transaction";
    for (const std::string& key :
         {std::string(SaveLoadService::SaveHash), std::string(SaveLoadService::SaveMoveCountHash),
          questKey, std::string(testing_support::CoinKey)})
        EXPECT_EQ(store.BatchOf(key), win) << key;
    EXPECT_EQ(store.GetInt(testing_support::LevelKey), 4);
    EXPECT_EQ(store.GetInt(questKey), 3);
    EXPECT_EQ(Coins(), 125) << "the quest prize is paid with the step that earns it";
    EXPECT_FALSE(store.HasKey(SaveLoadService::SaveHash));

    CoinDisplayer& display = Service<CoinService>().Display();
    ASSERT_TRUE(RunUntil([&] { return IsShown(); }, 2));
    // The inventory already holds 125 while the display still says 100; the two differ on purpose
    // until the coins arrive.
    EXPECT_EQ(display.coinText->GetText(), "100") << "shown when the prize coins land";
    ASSERT_TRUE(RunUntil([&] { return display.coinText->GetText() == "125"; }, 6));
    // Runs on well past the landing, so a second payment by the animation would show up as 150.
    engine.RunSeconds(3);
    EXPECT_EQ(Coins(), 125) << "paid once";
}

}  // namespace
