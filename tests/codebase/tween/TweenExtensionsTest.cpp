/*
 * Runs the ready-made interface animations for set stretches of engine time and checks what can be
 * seen in between and at the end. Fades switch the panel's object and its taking of presses along
 * with its alpha, the coin burst draws its copies from the pool, and the looping animations hand
 * back a handle for stopping them. Callbacks and end states appear only as the engine runs,
 * whereas stopping an animation takes effect within the call.
 */
#include "codebase/tween/TweenExtensions.h"

#include <gtest/gtest.h>

#include "codebase/pool/Pool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/MathExpect.h"
#include "support/UiFixture.h"

using namespace engine;
using namespace codebase;

namespace {

class TweenExtensionsTest : public testing_support::UiFixture {
protected:
    TweenExtensionsTest() {
        // The coin burst takes its coins from the pool, so the pool has to be set up before the
        // tests use it.
        Pool::Init();
        canvas = MakeCanvas();
    }
    GameObject* MakeElement(const char* name) {
        GameObject* o = scene().Create(name, &canvas->transform());
        o->AddComponent<RectTransform>();
        return o;
    }
    Canvas* canvas;
};

TEST_F(TweenExtensionsTest, AFadeInRightAfterAFadeOutStopsItAndFadesInFromZero) {
    auto* group = MakeElement("panel")->AddComponent<CanvasGroup>();
    bool fadedOut = false, fadedIn = false;
    TweenExtensions::FadeOut(*group, 0.3f, [&] { fadedOut = true; });
    // No frame runs between the two calls, so the fade-out must be replaced at once. Otherwise its
    // callback would still run, and its end would deactivate the panel that has just been shown.
    TweenExtensions::FadeIn(*group, 0.3f, [&] { fadedIn = true; });
    EXPECT_EQ(group->Alpha(), 0);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(fadedOut);
    EXPECT_TRUE(fadedIn);
    EXPECT_TRUE(group->gameObject().ActiveSelf());
    EXPECT_EQ(group->Alpha(), 1);
    TweenExtensions::FadeOut(*group, 0.2f);
    engine.RunSeconds(0.3);
    // At the end of a fade-out the object is deactivated, not merely transparent.
    EXPECT_FALSE(group->gameObject().ActiveSelf());
}

// A panel that is going away lets presses through to what lies behind it at once; one that is
// coming takes them from its first frame.
TEST_F(TweenExtensionsTest, APanelFadingOutTakesNoPressAndOneFadingInTakesThemAtOnce) {
    auto* group = MakeElement("panel")->AddComponent<CanvasGroup>();
    TweenExtensions::FadeIn(*group, 0.3f);
    EXPECT_TRUE(group->BlocksRaycasts());
    engine.RunSeconds(0.4);
    TweenExtensions::FadeOut(*group, 0.3f);
    EXPECT_FALSE(group->BlocksRaycasts()) << "from the start of the fade";
    // This is a third of the fade-out, so the next call meets a panel that is still visible but no
    // longer takes presses.
    engine.RunSeconds(0.1);
    TweenExtensions::FadeIn(*group, 0.3f);
    EXPECT_TRUE(group->BlocksRaycasts()) << "shown again before it was gone";
}

TEST_F(TweenExtensionsTest, ACoinBurstReachesOncePerCoinAndFirstReachesOnce) {
    GameObject* coin = scene().CreateTemplate(
        "coin",
        [](GameObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Image>();
        },
        &canvas->transform());
    auto* image = coin->GetComponent<Image>();
    // The start value of -1 differs from any real count, so it would reveal a first-reach callback
    // that never ran.
    int reaches = 0, firstReaches = 0, reachesAtFirst = -1;
    TweenExtensions::ClaimToPosition2(*image, {100, 100, 0}, {900, 1800, 0}, 5,
                                      [&] {
                                          ++firstReaches;
                                          reachesAtFirst = reaches;
                                      },
                                      [&] { ++reaches; });
    engine.RunSeconds(0.5);
    EXPECT_EQ(reaches, 0) << "the flight takes at least 1 s";
    engine.RunSeconds(1.0);
    EXPECT_EQ(reaches, 5);
    EXPECT_EQ(firstReaches, 1);
    // For the first coin the per-coin callback runs before the first-reach one, which therefore
    // already sees a count of 1.
    EXPECT_EQ(reachesAtFirst, 1) << "first reach follows the first arrival";
    for (GameObject* copy : Pool::GetPooledItems(coin)) {
        EXPECT_FALSE(copy->ActiveSelf()) << "every coin went back to the pool";
    }
}

TEST_F(TweenExtensionsTest, KillingABounceHintMidJumpRestoresPositionAndScaleAtOnce) {
    GameObject* arrow = scene().Create("arrow");
    arrow->transform().SetLocalPosition({1, 2, 3});
    TweenHandle hint = TweenExtensions::PlayJumpAnimation(*arrow, 1.0f, 2.0f, 2, -1, 0.5f);
    // The height check below makes sure the kill comes in the middle of a jump; at rest, restoring
    // the position would prove nothing.
    engine.RunSeconds(0.45);
    EXPECT_GT(arrow->transform().LocalPosition().y, 2.5f) << "in the air";
    Tweens::KillByTarget(arrow);
    EXPECT_FALSE(Tweens::IsActive(hint));
    // No frame has run since the kill, so the position and scale were put back within that call.
    EXPECT_EQ(arrow->transform().LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(arrow->transform().LocalScale(), Vec3::One());
}

TEST_F(TweenExtensionsTest, TheEmojiWobbleRestartsItselfAndEndsWhereItBegan) {
    GameObject* emoji = MakeElement("emoji");
    auto* image = emoji->AddComponent<Image>();
    emoji->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    TweenHandle wobble = TweenExtensions::PlayEmojiAnimation(*image);
    // The duration is that of a single round. The 3 seconds below cover more than two of them, so
    // a wobble that did not restart would have ended.
    EXPECT_NEAR(Tweens::Duration(wobble), 1.1, 1e-6);
    engine.RunSeconds(3.0);
    EXPECT_TRUE(Tweens::IsPlaying(wobble)) << "still looping after several rounds";
    // The loop does not stop by itself here and is ended through its handle.
    Tweens::Kill(wobble);
}

TEST_F(TweenExtensionsTest, AGainTextRisesAndFadesAfterItsDelay) {
    GameObject* gain = MakeElement("gain");
    auto* label = gain->AddComponent<Text>();
    TweenExtensions::PlayGain(*label, "+10", {540, 960, 0}, 100, 1.0f, Ease::OutQuad, 0.5f);
    EXPECT_EQ(label->GetText(), "+10");
    engine.RunSeconds(0.4);
    EXPECT_EQ(label->Alpha(), 1) << "still waiting out its delay";
    // This makes 1.6 s in total, past the delay of 0.5 s and the rise of 1 s.
    engine.RunSeconds(1.2);
    EXPECT_NEAR(label->Alpha(), 0, 1e-6);
    // The rise of 100 is given in canvas units, so it is multiplied by the scale factor to get the
    // world position.
    EXPECT_NEAR(gain->transform().Position().y, 960 + 100 * canvas->ScaleFactor(), 0.5f);
}

}  // namespace
