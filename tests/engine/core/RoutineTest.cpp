/*
 * Covers coroutine routines that run on a host Behaviour: timed and conditional waits, nesting,
 * stopping, errors, and the host going inactive or being destroyed. The coroutines write to a Log
 * that stamps each line with the frame number, so one comparison checks both the order and the
 * frame. A test starts a routine on a host, steps the fixture's engine and then compares the
 * lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line + "@" + std::to_string(Time::FrameCount())); }
};

// The coroutine frame keeps a copy of the pointer across its waits, so the Log has to outlive the
// routine.
Routine WaitSeconds(Log* log, float seconds) {
    log->Add("start");
    co_await Seconds(seconds);
    log->Add("resumed");
}

Routine Child(Log* log) {
    log->Add("child");
    co_await NextFrame();
    log->Add("child done");
}

Routine Parent(Log* log) {
    log->Add("parent");
    co_await Run(Child(log));
    log->Add("parent done");
}

// A local of this type is destroyed with the coroutine frame, even while the routine is suspended,
// so its line proves that a stop frees the frame and does not just skip it.
struct Guard {
    Log* log;
    ~Guard() { log->Add("frame destroyed"); }
};

Routine Forever(Log* log) {
    Guard guard{log};
    for (;;) co_await NextFrame();
}

class RoutineTest : public testing_support::EngineFixture {
protected:
    Host* MakeHost() { return scene().Create("host")->AddComponent<Host>(); }
    Log log;
};

TEST_F(RoutineTest, TimedWaitsResumeInTheFirstFrameAtOrPastTheirEnd) {
    struct Case {
        float seconds;
        int framesLater;
        bool realtime;
    };
    // The counts follow from steps of 1/60 second: 0.21 s is 12.6 frames and ends in the 13th, 0.2
    // s is exactly 12 and must not slip to 13 through rounding, and a wait of zero still takes one
    // frame.
    const Case cases[] = {{0.21f, 13, false}, {0.2f, 12, false}, {0.0f, 1, false},
                          {1.0f, 60, false},  {0.21f, 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine.RunFrame();
        Log local;
        int64_t began = Time::FrameCount();
        // The lambda captures nothing on purpose of lifetime: a coroutine frame holds its
        // parameters but not the closure, and this closure is gone after the statement. Captures
        // would dangle at the first resume.
        MakeHost()->StartRoutine([](Log* l, float s, bool real) -> Routine {
            co_await (real ? SecondsRealtime(s) : Seconds(s));
            l->Add("resumed");
        }(&local, c.seconds, c.realtime));
        engine.RunFrames(c.framesLater - 1);
        EXPECT_TRUE(local.lines.empty()) << "resumed early";
        engine.RunFrame();
        EXPECT_EQ(local.lines, std::vector<std::string>{"resumed@" + std::to_string(began + c.framesLater)});
    }
}

TEST_F(RoutineTest, RunsInlineUntilItsFirstWaitAndNestedRoutinesReturnToTheirParent) {
    engine.RunFrame();  // frame 1
    MakeHost()->StartRoutine(Parent(&log));
    // Both lines are there before another frame has run: StartRoutine ran the parent and its child
    // up to the child's wait.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"parent@1", "child@1"}));
    engine.RunFrame();
    // The parent goes on in the frame in which its child ends, with no frame lost in between.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"parent@1", "child@1", "child done@2", "parent done@2"}));
}

TEST_F(RoutineTest, StoppingDestroysTheFramesAndTheRoutineNeverResumes) {
    Host* host = MakeHost();
    RoutineHandle handle = host->StartRoutine(Forever(&log));
    engine.RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    host->StopRoutine(handle);
    // The one line is the guard's, written during StopRoutine, since Forever logs nothing itself.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(handle.IsRunning());
    host->StopRoutine(handle);  // stale: ignored
    host->StopRoutine(RoutineHandle{});
    engine.RunFrames(2);
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostEndsItsRoutines) {
    Host* deactivated = MakeHost();
    Host* destroyed = MakeHost();
    Log a, b;
    RoutineHandle ha = deactivated->StartRoutine(Forever(&a));
    RoutineHandle hb = destroyed->StartRoutine(WaitSeconds(&b, 0.05f));
    deactivated->gameObject().SetActive(false);
    scene().Destroy(&destroyed->gameObject());
    // Both handles go dead at once, before another frame runs.
    EXPECT_FALSE(ha.IsRunning());
    EXPECT_FALSE(hb.IsRunning());
    engine.RunFrames(10);
    EXPECT_EQ(a.lines.size(), 1u);
    // The wait of 0.05 s would have ended after three frames, so ten frames without "resumed" show
    // that it was dropped.
    EXPECT_EQ(b.lines, std::vector<std::string>{"start@0"});
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndErrorsEndOnlyThatRoutine) {
    Host* host = MakeHost();
    host->StartRoutine([](Host* h, Log* l) -> Routine {
        Guard guard{l};
        co_await NextFrame();
        // A frame cannot be destroyed while its own code runs, so the destruction waits for the
        // next suspension. That is why "frame destroyed" comes after "after stop", still in frame
        // 1.
        h->StopAllRoutines();
        l->Add("after stop");  // still runs up to the next suspension
        co_await NextFrame();
        l->Add("never");
    }(host, &log));
    int errorsBefore = ReportedErrorCount();
    MakeHost()->StartRoutine([]() -> Routine {
        // This wait moves the throw into a later engine frame, so the error is reported there and
        // does not come out of StartRoutine.
        co_await NextFrame();
        throw ProgrammingError("a broken promise");
    }());
    engine.RunFrames(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"after stop@1", "frame destroyed@1"}));
    EXPECT_EQ(ReportedErrorCount(), errorsBefore + 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAProgrammingError) {
    Host* host = MakeHost();
    host->gameObject().SetActive(false);
    EXPECT_THROW(host->StartRoutine(Forever(&log)), ProgrammingError);
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    bool ready = false;
    MakeHost()->StartRoutine([](bool* r, Log* l) -> Routine {
        co_await Until([r] { return *r; });
        l->Add("ready");
    }(&ready, &log));
    engine.RunFrames(3);
    // Three frames have passed with the condition false. Frame 4 is the first to find it true.
    ready = true;
    engine.RunFrame();
    EXPECT_EQ(log.lines, std::vector<std::string>{"ready@4"});
}

}  // namespace
