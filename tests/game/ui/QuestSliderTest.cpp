/*
 * Checks the quest bars of the win panel: which condition a bar shows, what it writes to the
 * stored progress, and how a win moves it on. The tests share one path: they start a game, write
 * progress straight into the prefs, then give the bar its conditions and initialise it. That order
 * matters, because the bar picks its condition from the stored progress while it is being set up.
 * A win then goes in two steps, first the stored progress and then the animation that shows it.
 */
#include "game/ui/QuestSlider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/storage/Prefs.h"

using namespace engine;
using namespace game;

namespace {

std::shared_ptr<LevelCondition> Condition(ConditionType type, int amount, int prize,
                                          const char* text = "Win [amount] levels") {
    auto condition = std::make_shared<LevelCondition>();
    condition->conditionType = type;
    condition->amountToMetCondition = amount;
    condition->prize = prize;
    condition->conditionDescription = text;
    return condition;
}

// The suffix is the bar's id followed by the place of the condition in its list: "01" is the
// second condition of bar "0", and "10" the first of bar "1".
std::string Key(const char* suffix) {
    return std::string("level-condition-progress-key") + suffix;
}

class QuestSliderTest : public testing_support::UiSceneFixture {
protected:
    // The win panel's first bar, given `conditions` and initialised as bar "0".
    QuestSlider& Bar(std::vector<std::shared_ptr<QuestCondition>> conditions, bool loop) {
        // The bar belongs to the win panel and goes away with its scene; the reference must not be
        // kept past that. The loop flag and the list are set before Init, which needs them to
        // choose the current condition.
        QuestSlider& bar = *Ui().winPanel->questSliders.at(0);
        bar.isInLoop = loop;
        bar.SetConditions(std::move(conditions));
        bar.Init("0", Container().GetServiceLocator());
        return bar;
    }
    static int Progress(const char* suffix) { return CurrentPrefs().GetInt(Key(suffix), 0); }
};

TEST_F(QuestSliderTest, ABarWhoseLastConditionIsMetStartsItAgainFromZero) {
    Play();
    // Both conditions are met, 3 of 3 and 5 of 5, so no unmet one is left to choose.
    CurrentPrefs().SetInt(Key("00"), 3);
    CurrentPrefs().SetInt(Key("01"), 5);
    QuestSlider& bar = Bar(
        {Condition(ConditionType::PlayLevel, 3, 10), Condition(ConditionType::PlayLevel, 5, 20)},
        /*loop=*/false);
    EXPECT_EQ(bar.CurrentCondition(), bar.conditions[1].get()) << "the last one repeats";
    EXPECT_EQ(Progress("01"), 0);
    EXPECT_EQ(Progress("00"), 3) << "the others stay met";
    EXPECT_EQ(bar.progressText->GetText(), "0/5");
    EXPECT_EQ(bar.prizeSlider->Value(), 0);
}

TEST_F(QuestSliderTest, ALoopingBarWhoseConditionsAreAllMetStartsTheListAgain) {
    Play();
    CurrentPrefs().SetInt(Key("00"), 3);
    // 9 is more than the 5 asked for and still counts as met. With the loop on, both entries go
    // back to zero, not just the last.
    CurrentPrefs().SetInt(Key("01"), 9);
    QuestSlider& bar = Bar(
        {Condition(ConditionType::PlayLevel, 3, 10), Condition(ConditionType::PlayLevel, 5, 20)},
        /*loop=*/true);
    EXPECT_EQ(bar.CurrentCondition(), bar.conditions[0].get());
    EXPECT_EQ(Progress("00"), 0);
    EXPECT_EQ(Progress("01"), 0);
    EXPECT_EQ(bar.definitionText->GetText(), "Win 3 levels");
    EXPECT_EQ(bar.prizeAmountText->GetText(), "10");
}

TEST_F(QuestSliderTest, AReachLevelConditionNamesTheLevelNumberStillToReach) {
    Play(/*levelIndex=*/3);
    CurrentPrefs().SetInt(Key("00"), 2);
    QuestSlider& bar =
        Bar({Condition(ConditionType::ReachLevel, 10, 50, "Reach level [amount]")}, false);
    // The text names one more than the amount, since a player with 10 wins stands at level 11. The
    // progress text still counts wins, 2 of 10.
    EXPECT_EQ(bar.definitionText->GetText(), "Reach level 11");
    EXPECT_EQ(bar.progressText->GetText(), "2/10");
}

TEST_F(QuestSliderTest, StoredProgressIsCappedBeforeAStepIsAdded) {
    Play();
    LevelCondition condition = *Condition(ConditionType::PlayLevel, 3, 0);
    // The condition is used on its own, without a bar, so the key is made of the id given here and
    // nothing is added to it.
    condition.Init("17", nullptr);
    EXPECT_EQ(condition.ProgressKey(), Key("17"));
    CurrentPrefs().SetInt(Key("17"), 7);
    EXPECT_EQ(condition.ConditionProgress(), 3);
    condition.CheckCondition();
    EXPECT_EQ(Progress("17"), 4) << "min(7, 3) + 1";
    // The gain is the one step added, not the difference between the stored 7 and the new 4.
    EXPECT_EQ(condition.GainedProgress(), 1);
}

TEST_F(QuestSliderTest, AWinThatMeetsAConditionPaysItsPrizeAndMovesTheBarOn) {
    Play(0, /*coins=*/0);
    // One step short of 3, so a single win meets the condition.
    CurrentPrefs().SetInt(Key("00"), 2);
    QuestSlider& bar = Bar(
        {Condition(ConditionType::PlayLevel, 3, 40), Condition(ConditionType::PlayLevel, 5, 60)},
        false);
    // The step is stored at once, before any animation; HandleAnimation then only plays what has
    // been gained.
    bar.HandleWin();
    EXPECT_EQ(Progress("00"), 3);
    Sequence animation = bar.HandleAnimation();
    EXPECT_TRUE(Tweens::IsActive(animation));
    engine.RunSeconds(0.3);
    // The fill starts from the old progress of 2 and is on its way to 3.
    EXPECT_GT(bar.prizeSlider->Value(), 2);
    ASSERT_TRUE(RunUntil([&] { return !Tweens::IsActive(animation); }, 4));
    EXPECT_EQ(Coins(), 40);
    // The bar has moved on to the second condition by the time its animation ends, and shows that
    // one's own count and prize.
    EXPECT_EQ(bar.CurrentCondition(), bar.conditions[1].get());
    EXPECT_EQ(bar.progressText->GetText(), "0/5");
    EXPECT_EQ(bar.prizeAmountText->GetText(), "60");
    EXPECT_EQ(bar.prizeIcon->transform().LocalScale(), Vec3::One()) << "grown back";
}

TEST_F(QuestSliderTest, ABarWithoutNewProgressAnimatesNothing) {
    Play();
    QuestSlider& bar = Bar({Condition(ConditionType::PlayLevel, 3, 40)}, false);
    // Without HandleWin nothing was gained, and the sequence that comes back is empty, so it holds
    // up nobody who waits for it.
    Sequence animation = bar.HandleAnimation();
    EXPECT_EQ(Tweens::Duration(animation), 0);
}

TEST_F(QuestSliderTest, ARegularWinAddsAStepToEveryBarOfTheWinPanel) {
    Play();
    Manager().Win();
    engine.RunSeconds(1.1);
    // The first condition of bar "0" and of bar "1" each get their own step from the one win.
    EXPECT_EQ(Progress("00"), 1);
    EXPECT_EQ(Progress("10"), 1);
}

}  // namespace
