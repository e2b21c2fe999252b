/*
 * Raises the board controller's events by hand on an empty two-cell row, so that no tiles move,
 * and checks the combo count and label after fixed numbers of frames. Claims count between the
 * start and the end of an action, and the label shows one less than their number, from the second
 * claim on. The last test replaces that row with a filled one and lets a real drop produce the
 * events.
 */
#include "game/play/ComboService.h"

#include <gtest/gtest.h>

#include "tests/game/play/ActionFixture.h"

using namespace game;

namespace {

class ComboServiceTest : public play_testing::ActionFixture {
protected:
    void SetUp() override { PlayRow({{}, {}}); }
    ComboService& Combo() { return Service<ComboService>(); }
    float Scale() { return Combo().comboText->transform().LocalScale().x; }
    void Claim() { Controller().OnClaimAnimComplete.Raise(&Cell(0), 0, 10); }
    void Frames(int count) { engine.RunFrames(count); }  // 1/60 s each
};

TEST_F(ComboServiceTest, OneClaimShowsNothing) {
    Controller().OnPlayerActionStarted.Raise();
    Claim();
    Frames(120);
    EXPECT_EQ(Scale(), 0.0f);
    // The scale is also back at zero 1.5 seconds after a pop, so the empty text is needed to show
    // that none took place.
    EXPECT_EQ(Combo().comboText->GetText(), "");
    EXPECT_EQ(Combo().ComboCount(), 1);
}

TEST_F(ComboServiceTest, TheSecondClaimPopsTheLabelCountsToOneAndShrinksItAwayAfterASecond) {
    Controller().OnPlayerActionStarted.Raise();
    Claim();
    Claim();
    Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    Frames(12);  // 0.3 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(12);  // 0.5 s
    EXPECT_EQ(Combo().comboText->GetText(), "Combo x1");
    // The number shown picks the colour and wraps round: with four colours, 5 would take index 1.
    EXPECT_EQ(Combo().comboText->GetColor(), Combo().colors[1 % Combo().colors.size()]);
    Frames(30);  // 1.0 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Frames(15);  // 1.25 s
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    Frames(15);  // 1.5 s
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(ComboServiceTest, AThirdClaimRestartsThePopAndCountsOnFromTheNumberShown) {
    Controller().OnPlayerActionStarted.Raise();
    Claim();
    Claim();
    Frames(18);  // 0.3 s: the label shows 1 on its way up
    ASSERT_EQ(Combo().TextValue(), 1);
    Claim();
    int lowest = 99;
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        lowest = std::min(lowest, Combo().TextValue());
        if (frame == 6) {
            EXPECT_FLOAT_EQ(Scale(), 1.25f) << "popped again at once";
        }
    }
    EXPECT_EQ(lowest, 1) << "counts from the number shown, not from 0";
    EXPECT_EQ(Combo().comboText->GetText(), "Combo x2");
    EXPECT_EQ(Combo().comboText->GetColor(), Combo().colors[2 % Combo().colors.size()]);
    // Without the restart the shrinking would have begun 0.2 s ago, so full scale here shows that
    // the timer started again.
    Frames(24);  // 0.9 s after the third, 1.2 s after the second
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ComboServiceTest, ClaimsOutsideAnActionOrAfterAWinShowNothing) {
    struct Case {
        bool won;
        const char* why;
    };
    for (const Case& c : {Case{false, "the action has ended"}, Case{true, "the level is won"}}) {
        SCOPED_TRACE(c.why);
        Controller().OnPlayerActionStarted.Raise();
        Controller().OnPlayerActionEnded.Raise();
        if (c.won) {
            // A new start follows the win, so the win alone can explain why the claims are
            // ignored. This case comes last because both share one scene.
            Combo().HandleWin();
            Controller().OnPlayerActionStarted.Raise();
        }
        Claim();
        Claim();
        Frames(12);
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_EQ(Combo().ComboCount(), 0);
    }
}

TEST_F(ComboServiceTest, TwoClaimsInOneActionShowTheLabel) {
    // SetUp has already started the empty row, so its scene goes before the real one is played.
    engine::SceneManager::Unload();
    log.clear();
    // The drop claims ten 0s, bares its 1s, takes the 1s beside it and claims those too.
    PlayRow({{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
    Drop(1);
    ASSERT_TRUE(FinishAction());
    EXPECT_EQ(Combo().ComboCount(), 2);
    EXPECT_FALSE(Combo().IsCounting());
    engine.RunSeconds(0.5);
    EXPECT_EQ(Combo().comboText->GetText(), "Combo x1");
}

}  // namespace
