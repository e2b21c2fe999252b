/*
 * Runs whole engine frames to check that a routine awaiting a tween resumes in the right frame
 * with the right answer, and that a tween on real time ignores the time scale. The fixture hooks
 * the tweens into its own Engine, so one RunFrame drives routines and tweens alike. Each routine
 * logs its outcome with the frame number, which turns order and timing into one comparison.
 */
#include "engine/tween/TweenAwait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        lines.push_back(line + "@" + std::to_string(Time::FrameCount()));
    }
};

Routine AwaitTween(Log* log, std::string name, TweenHandle handle) {
    // True means the tween completed, false that it was killed. An empty handle also gives false
    // instead of waiting forever.
    bool completed = co_await Completion(handle);
    log->Add(name + (completed ? " completed" : " killed"));
}

// The real frame loop: tweens advance in phase 5, after the routines of phase 4, so a routine
// waiting on a tween that completes in frame N resumes in frame N + 1.
class TweenAwaitTest : public ::testing::Test {
protected:
    TweenAwaitTest() {
        Tweens::Clear();
        InstallTweenHooks(engine.Hooks());
        SceneManager::Register("t", [](Scene&) {});
        SceneManager::LoadNow("t");
        host = CurrentScene().Create("host")->AddComponent<Host>();
    }
    ~TweenAwaitTest() override { Tweens::Clear(); }

    Engine engine;
    Host* host = nullptr;
    Log log;
};

TEST_F(TweenAwaitTest, RoutineResumesTheFrameAfterTheTweenEndsAndLearnsHow) {
    float value = 0, other = 0;
    auto make = [](float& v, float seconds) {
        // Capturing a reference parameter by reference binds to the caller's float, so the tween
        // can keep these lambdas after make returns.
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, seconds);
    };
    Tweener finishing = make(value, 3.0f / 60).SetEase(Ease::Linear);
    Tweener killed = make(other, 10);
    Sequence kept = Tweens::NewSequence().AppendInterval(1.0f / 60).SetAutoKill(false);
    host->StartRoutine(AwaitTween(&log, "finishing", finishing));
    host->StartRoutine(AwaitTween(&log, "killed", killed));
    host->StartRoutine(AwaitTween(&log, "stale", TweenHandle{}));

    engine.RunFrame();  // 1
    EXPECT_NEAR(value, 1.0f / 3, 1e-5) << "the hook drives the tweens by the frame time";
    // This sequence already ended in frame 1. With auto-kill off its record remains, so a late
    // await still learns that it completed.
    host->StartRoutine(AwaitTween(&log, "kept", kept));
    engine.RunFrame();  // 2
    Tweens::Kill(killed);
    engine.RunFrames(3);  // 3 to 5
    // "finishing" needs three frames of 1/60 s, so it ends in frame 3 and is logged in 4. The kill
    // falls between frames 2 and 3 and is logged in 3.
    const std::vector<std::string> expected = {"stale killed@1", "kept completed@2",
                                               "killed killed@3", "finishing completed@4"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenAwaitTest, RealTimeTweensAdvanceWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetUpdate(true)
        .SetEase(Ease::Linear);
    Time::SetTimeScale(0);
    engine.RunFrames(30);
    Time::SetTimeScale(1);
    EXPECT_EQ(scaled, 0);
    // 30 frames of 1/60 s are 0.5 s of real time, half of the one-second tween.
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
}

}  // namespace
