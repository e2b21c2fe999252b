/*
 * Checks the parsing of integer lists and the running of actions and routines over frames. The
 * parsing tests need no engine, while the scheduling tests step it frame by frame and compare what
 * ran with the frame counter. A delayed action depends on a host object and is dropped with it;
 * global routines run on a host that is made on demand and ends with its scene.
 */
#include <gtest/gtest.h>

#include <climits>

#include "codebase/scheduling/GlobalCoroutineHandler.h"
#include "codebase/scheduling/Invoker.h"
#include "codebase/scheduling/StringExtensions.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace codebase;

namespace {

TEST(ParseIntListTest, PiecesAreParsedOrReportedBroken) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<int> values;
        bool broken;
    };
    // Broken pieces are left out and flagged while the good ones stay, so 1,,2 gives 1 and 2 with
    // the flag set. White space is ignored around a number but not inside it. The separator counts
    // as a whole: 1<2 split at <> is a single broken piece.
    const Case cases[] = {
        {"1,2,3", ",", {1, 2, 3}, false},
        {" 7 , 8 ", ",", {7, 8}, false},
        {"1,,2", ",", {1, 2}, true},
        {"1.5", ",", {}, true},
        {"3:40", ":", {3, 40}, false},
        {"", ",", {}, true},
        {"1,2,", ",", {1, 2}, true},
        {"-5", ",", {-5}, false},
        {"+4", ",", {4}, false},
        {"2147483647,-2147483648", ",", {INT_MAX, INT_MIN}, false},
        {"2147483648", ",", {}, true},
        {"-2147483649", ",", {}, true},
        {"99999999999999999999", ",", {}, true},
        {"- 5,+,1e3,0x1,1 000", ",", {}, true},
        {"\t9\r\n", ",", {9}, false},
        {"1<>2<>x", "<>", {1, 2}, true},
        {"1<2", "<>", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" split at \"" + c.separator + "\"");
        auto list = StringExtensions::ParseIntList(c.text, c.separator);
        EXPECT_EQ(list.values, c.values);
        EXPECT_EQ(list.isThereAnyBroken, c.broken);
    }
    EXPECT_EQ(StringExtensions::ParseInt(" 12 ", -1), 12);
    // A number followed by other text is not read in part; the fallback is returned.
    EXPECT_EQ(StringExtensions::ParseInt("12a", -1), -1);
}

class SchedulingTest : public testing_support::EngineFixture {};

TEST_F(SchedulingTest, InvokeAfterFrameRunsTheActionCountFramesLater) {
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        int64_t ranInFrame = -1;
        int64_t calledInFrame = Time::FrameCount();
        Invoker::InvokeAfterFrame([&] { ranInFrame = Time::FrameCount(); }, count);
        if (count == 0) {
            EXPECT_EQ(ranInFrame, calledInFrame) << "runs within the call";
        }
        engine.RunFrames(count);
        EXPECT_EQ(ranInFrame, calledInFrame + count);
        engine.RunFrame();
    }
}

TEST_F(SchedulingTest, ADelayedActionWhoseHostIsGoneNeverRuns) {
    GameObject* owner = scene().Create("owner");
    auto* host = owner->AddComponent<GlobalCoroutineHandler>();  // any behaviour would do
    bool ran = false;
    Invoker::InvokeAfterFrame([&] { ran = true; }, 1, host);
    // The host goes before a frame has passed, and three frames are then run for an action due
    // after one.
    scene().Destroy(owner);
    engine.RunFrames(3);
    EXPECT_FALSE(ran);
}

TEST_F(SchedulingTest, TheGlobalHostIsOnePerSceneAndIsRemadeAfterAReload) {
    GlobalCoroutineHandler* first = &GlobalCoroutineHandler::Instance();
    EXPECT_EQ(&GlobalCoroutineHandler::Instance(), first);
    EXPECT_EQ(first->gameObject().Name(), "GlobalCoroutineHandler");
    scene().Create("intruder")->AddComponent<GlobalCoroutineHandler>();
    // The second host removes its whole object, and the frame gives it time to do so.
    engine.RunFrame();
    EXPECT_EQ(&GlobalCoroutineHandler::Instance(), first) << "a second host destroys itself";
    EXPECT_EQ(scene().Find("intruder"), nullptr);

    bool resumed = false;
    // The flag's address is passed as a parameter, which is copied into the routine's frame. A
    // capture would live in the temporary lambda and be gone when the routine resumes.
    GlobalCoroutineHandler::StartGlobalCoroutine([](bool* r) -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        *r = true;
    }(&resumed));
    SceneManager::ReloadActive();
    // The routine waits for two frames, so three would have been enough to finish it.
    engine.RunFrames(3);
    EXPECT_FALSE(resumed) << "a reload ends the global routines";
    Ref<GlobalCoroutineHandler> second = &GlobalCoroutineHandler::Instance();
    EXPECT_TRUE(IsLive(second));
    // Stopping a handle that belongs to no routine must be accepted.
    GlobalCoroutineHandler::StopGlobalCoroutine(RoutineHandle{});
}

}  // namespace
