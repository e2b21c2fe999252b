// The tutorial framework on the game scene's tutorial service, with tutorials made here: the
// order of steps, the end and its stored completion, a second start, a stale phase's event, the
// pointing hand's gesture and its fade under the finger, and the position spaces.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/tutorial/TutorialFixture.h"

namespace {

using namespace engine;
using namespace game;

// Gives each test a started game scene whose tutorial service is idle, and a log in which the
// test's own tutorials record what ran.
class BaseTutorialServiceTest : public testing_support::TutorialFixture {
protected:
    // Both built-in tutorials are marked as completed before the scene starts, so neither can
    // claim the service that the tests need for their own.
    BaseTutorialServiceTest() {
        TutorialService::SetTutorialCompleted(TutorialService::Tuto1Id);
        TutorialService::SetTutorialCompleted(TutorialService::TutoRotateId);
        CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 4);
        StartGame();
    }
    // A game event that the test raises.
    struct Signal {
        Event<> event;
    };
    // Makes a phase that logs its name with a plus when it begins and with a minus when the
    // signal's event ends it. The callbacks keep the bare pointer, so the name has to be a string
    // literal or something else that outlives the phase.
    std::shared_ptr<TutorialPhase> PhaseOn(Signal& signal, const char* name) {
        return std::make_shared<TutorialPhase>(
            signal.event, [this, name] { log += std::string(name) + "+ "; },
            [this, name] { log += std::string(name) + "- "; });
    }
    std::function<void()> Note(const char* what) {
        return [this, what] { log += std::string(what) + " "; };
    }

    // Callbacks and phases write to this one string, so a single comparison checks what ran, how
    // often and in which order.
    std::string log;
};

TEST_F(BaseTutorialServiceTest, StepsRunInOrderAndALastPhaseEndsTheTutorialAtItsEvent) {
    Signal a, b;
    auto tutorial = std::make_shared<BaseTutorial>();
    tutorial->AppendCallback(Note("one"));
    tutorial->AppendPhase(PhaseOn(a, "A"));
    tutorial->AppendInterval(0.5f);
    tutorial->AppendCallback(Note("two"));
    tutorial->AppendPhase(PhaseOn(b, "B"));
    Tutorials().StartTutorial(tutorial, "t");
    // The first callback runs inside StartTutorial itself, while phase A begins only in the frames
    // that follow.
    EXPECT_EQ(log, "one ");
    b.event.Raise();  // not current yet: nothing
    engine.RunFrames(2);
    EXPECT_EQ(log, "one A+ ");
    a.event.Raise();
    // The end callback runs inside Raise, so no frame is needed before this check.
    EXPECT_EQ(log, "one A+ A- ");
    // 0.45 s stops just short of the 0.5 s interval, and the next 0.1 s passes it. The two extra
    // frames leave time for the callback and for phase B to begin.
    engine.RunSeconds(0.45);
    EXPECT_EQ(log, "one A+ A- ") << "the interval runs";
    engine.RunSeconds(0.1);
    engine.RunFrames(2);
    EXPECT_EQ(log, "one A+ A- two B+ ");
    EXPECT_FALSE(Completed("t"));
    a.event.Raise();  // a stale phase's event
    EXPECT_EQ(log, "one A+ A- two B+ ");
    b.event.Raise();
    EXPECT_EQ(log, "one A+ A- two B+ B- ");
    EXPECT_TRUE(Completed("t")) << "stored right after the last phase";
    EXPECT_FALSE(Tutorials().CurrentPhase());
}

TEST_F(BaseTutorialServiceTest, AnEmptyStepStopsTheTutorialWhereItIs) {
    auto tutorial = std::make_shared<BaseTutorial>();
    tutorial->AppendCallback(Note("one"));
    // This adds a default-made element, a step with nothing in it. The tutorial halts there: the
    // callback behind it does not run and no completion is stored.
    tutorial->TutorialElements.emplace_back();
    tutorial->AppendCallback(Note("two"));
    Tutorials().StartTutorial(tutorial, "t");
    engine.RunFrames(5);
    EXPECT_EQ(log, "one ");
    EXPECT_FALSE(Completed("t"));
}

TEST_F(BaseTutorialServiceTest, StartingTheSameTutorialAgainDoesNothingAndAnotherEndsTheFirst) {
    Signal a, b;
    auto first = std::make_shared<BaseTutorial>(), second = std::make_shared<BaseTutorial>();
    first->AppendCallback(Note("first"));
    first->AppendPhase(PhaseOn(a, "A"));
    second->AppendCallback(Note("second"));
    second->AppendPhase(PhaseOn(b, "B"));
    Tutorials().StartTutorial(first, "first");
    engine.RunFrames(2);
    // A restart would log "first " once more, so the unchanged log shows that the second call was
    // ignored.
    Tutorials().StartTutorial(first, "first");
    engine.RunFrames(2);
    EXPECT_EQ(log, "first A+ ");
    Tutorials().StartTutorial(second, "second");
    EXPECT_TRUE(Completed("first")) << "ended, and stored, before the second began";
    EXPECT_EQ(log, "first A+ second ");
    engine.RunFrames(2);
    // Replacing a tutorial does not run the end callback of the phase it was in: "A- " is missing
    // both at the switch and after this late event.
    a.event.Raise();
    EXPECT_EQ(log, "first A+ second B+ ") << "the first one's phase is over";
    b.event.Raise();
    EXPECT_TRUE(Completed("second"));
}

// Fade in at the first point, press to 0.8, move at constant speed, release, fade out, a 0.1 s
// wait, and again from the first point.
TEST_F(BaseTutorialServiceTest, TheHandLoopsItsGestureAlongThePath) {
    // This signal is not raised, so the phase stays current and the hand keeps looping for the
    // whole test.
    Signal never;
    auto phase = PhaseOn(never, "A");
    const Vec3 from{100, 200, 0}, to{500, 200, 0};
    phase->SetHandPath({from, to}, PositionSpace::Screen, false);
    phase->SetDurations(0.4f, 0.4f, 1.0f);
    auto tutorial = std::make_shared<BaseTutorial>();
    tutorial->AppendPhase(phase);
    Tutorials().StartTutorial(tutorial, "t");
    engine.RunFrames(3);
    TutoHand& hand = *Tutorials().Hand();
    ASSERT_TRUE(hand.IsGesturing());
    auto x = [&] { return hand.transform().Position().x; };
    auto scale = [&] { return hand.transform().LocalScale().x; };
    // From the gesture's start: seconds, x, scale, picture alpha (fades and presses ease out).
    const struct {
        // With these durations the fade in ends at 0.4 s, the press at 0.8, the move at 1.8, the
        // release at 2.2 and the fade out at 2.6. After the 0.1 s wait the loop restarts at 2.7,
        // so 2.75 is one eighth into the new fade: 1 - 0.875 * 0.875 = 0.234.
        double at;
        float x, scale, alpha;
    } marks[] = {{0.2, 100, 1, 0.75f},  {0.8, 100, 0.8f, 1}, {1.3, 300, 0.8f, 1},
                 {1.8, 500, 0.8f, 1},   {2.2, 500, 1, 1},    {2.6, 500, 1, 0},
                 {2.75, 100, 1, 0.234f}};
    double now = 3.0 / 60;  // the gesture began in the first of those frames
    for (auto m : marks) {
        SCOPED_TRACE(m.at);
        // Marks are times from the start of the gesture, so only the difference is run: 0.2 - 0.05
        // = 0.15 s for the first one.
        engine.RunSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(x(), m.x, 1);
        EXPECT_NEAR(scale(), m.scale, 0.01f);
        EXPECT_NEAR(hand.HandImage()->Alpha(), m.alpha, 0.01f);
    }
}

TEST_F(BaseTutorialServiceTest, ThePhaseHandFadesWhileTheFingerIsDown) {
    Signal never;
    auto phase = PhaseOn(never, "A");
    // The last argument, false in the gesture test, asks for the fade under the finger, and the
    // touch watcher runs because of it.
    phase->SetHandPath({{300, 300, 0}}, PositionSpace::Screen, true);
    auto tutorial = std::make_shared<BaseTutorial>();
    tutorial->AppendPhase(phase);
    Tutorials().StartTutorial(tutorial, "t");
    engine.RunFrames(3);
    ASSERT_TRUE(Tutorials().IsTouchWatcherRunning());
    Press({10, 10});
    engine.RunSeconds(0.25);
    // This fade has its own alpha, apart from the picture's alpha that the gesture animates, so
    // the two do not overwrite each other.
    EXPECT_NEAR(Tutorials().Hand()->fade->Alpha(), 0, 1e-3);
    Release();
    engine.RunSeconds(0.25);
    EXPECT_NEAR(Tutorials().Hand()->fade->Alpha(), 1, 1e-3);
}

TEST_F(BaseTutorialServiceTest, PointsOfEverySpaceMeetOnTheScreen) {
    const Camera* camera = Tutorials().mainCamera;
    const Canvas* canvas = Tutorials().tutorialCanvas;
    const Vec3 world{1.5f, 0, 2}, screen = camera->WorldToScreenPoint(world);
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // One world point is projected to the screen once and then written in each space by hand.
    // Canvas units are pixels divided by the scale factor, viewport units run from 0 to 1 across
    // the screen, and pixel space counts y from the top, hence h - y.
    const struct {
        PositionSpace space;
        Vec3 point;
    } cases[] = {
        {PositionSpace::World, world},
        {PositionSpace::Screen, screen},
        {PositionSpace::Canvas,
         {screen.x / canvas->ScaleFactor(), screen.y / canvas->ScaleFactor(), screen.z}},
        {PositionSpace::Viewport, {screen.x / w, screen.y / h, screen.z}},
        {PositionSpace::Pixel, {screen.x, h - screen.y, screen.z}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        Vec3 s = PositionSpaces::ToScreen(c.point, c.space, camera, canvas);
        EXPECT_NEAR(s.x, screen.x, 0.05f);
        EXPECT_NEAR(s.y, screen.y, 0.05f);
        // The way back is compared with all three coordinates, which is why the cases also carry
        // the depth in z.
        Vec3 back = PositionSpaces::FromScreen(screen, c.space, camera, canvas);
        EXPECT_NEAR(Vec3::Distance(back, c.point), 0, 0.01f);
    }
}

}  // namespace
