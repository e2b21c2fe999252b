/*
 * Checks where tweens and sequences stand after whole and partial cycles, how they round, and
 * which start value they use. Each test builds tweens on local values, advances them by exact
 * steps through the fixture's Step, and compares the value with one worked out by hand. Callback
 * counters and the fixture's log show how many cycles ended and whether the whole tween did. Tests
 * that loop over cases clear the manager each round, since the tweens hold references to that
 * round's locals.
 */
#include "engine/tween/TweenFixture.h"

using namespace engine;
using tween_testing::Property;

namespace {

class TweenLoopTest : public tween_testing::TweenTest {};

TEST_F(TweenLoopTest, LoopTypesCarryLeftoverTimeAcrossCycles) {
    struct Case {
        const char* why;
        int loops;
        LoopType type;
        Ease ease;
        float end, duration;
        std::vector<double> steps;
        float expected;
        int cyclesEnded;
        bool complete;
    };
    // The yoyo rows rise by 0.25 in 0.5 s with OutQuad, 1 - (1 - t)^2. At 0.25 s, t is 0.5 and the
    // value 0.75 * 0.25 = 0.1875. At 0.9 s the backward leg has 0.1 s left, so t is 0.2 and the
    // value 0.36 * 0.25 = 0.09.
    const Case cases[] = {
        {"restart carries the leftover",
         2,
         LoopType::Restart,
         Ease::Linear,
         1,
         1,
         {1.25},
         0.25f,
         1,
         false},
        {"a boundary on the step opens the next cycle",
         2,
         LoopType::Restart,
         Ease::Linear,
         1,
         1,
         {1.0},
         0,
         1,
         false},
        {"one step crosses several boundaries",
         5,
         LoopType::Restart,
         Ease::Linear,
         1,
         1,
         {3.5},
         0.5f,
         3,
         false},
        {"incremental adds a change per cycle",
         3,
         LoopType::Incremental,
         Ease::Linear,
         1,
         1,
         {2.5},
         2.5f,
         2,
         false},
        {"incremental ends on three changes",
         3,
         LoopType::Incremental,
         Ease::Linear,
         1,
         1,
         {2.5, 1},
         3,
         3,
         true},
        {"yoyo forward leg",
         -1,
         LoopType::Yoyo,
         Ease::OutQuad,
         0.25f,
         0.5f,
         {0.25},
         0.1875f,
         0,
         false},
        {"yoyo backward leg mirrors the forward one",
         -1,
         LoopType::Yoyo,
         Ease::OutQuad,
         0.25f,
         0.5f,
         {0.75},
         0.1875f,
         1,
         false},
        {"yoyo late in the backward leg",
         -1,
         LoopType::Yoyo,
         Ease::OutQuad,
         0.25f,
         0.5f,
         {0.9},
         0.09f,
         1,
         false},
        {"yoyo with even loops ends on its start",
         2,
         LoopType::Yoyo,
         Ease::Linear,
         1,
         1,
         {2.0},
         0,
         2,
         true},
        {"zero loops count as one", 0, LoopType::Restart, Ease::Linear, 1, 1, {1.0}, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The endless yoyo rows never finish, so without this their tweens would go on writing to
        // a Property that has left scope.
        Tweens::Clear();
        Property p;
        int cyclesEnded = 0;
        bool complete = false;
        p.To(c.end, c.duration, c.ease)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++cyclesEnded; })
            .OnComplete([&] { complete = true; });
        for (double dt : c.steps) Step(dt);
        EXPECT_NEAR(p.value, c.expected, 1e-6);
        // The last cycle counts too: a tween of three loops that completes reports three ended
        // cycles, not two.
        EXPECT_EQ(cyclesEnded, c.cyclesEnded);
        EXPECT_EQ(complete, c.complete);
    }
}

TEST_F(TweenLoopTest, EndlessLoopsInsideASequenceCountAsOne) {
    Property p;
    Sequence s = Tweens::NewSequence().Append(p.To(1, 1).SetLoops(-1)).OnComplete(Logs("done"));
    // Taken literally, an endless child would leave the sequence without a finite length, and
    // nothing appended after it could start.
    EXPECT_NEAR(Tweens::Duration(s), 1, 1e-9);
    Step(1);
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(TweenLoopTest, SequenceCyclesRewindChildrenToTheirStartValuesInReverseOrder) {
    // The burst and the flight write one value. Rewound in reverse order, the cycle opens on the
    // burst's start (the value from before the sequence), shown until the burst starts again.
    Property x{.value = 2};
    int flights = 0;
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(x.To(4, 1))
        .Append(x.To(10, 1).OnComplete([&] { ++flights; }))
        .SetLoops(3);
    // One cycle lasts 0.5 + 1 + 1 = 2.5 s, so this ends 0.25 s into the second cycle, inside the
    // opening interval.
    Step(2.75);
    EXPECT_EQ(x.value, 2);
    EXPECT_EQ(flights, 1);
    // Now 2.25 s into the second cycle: the flight is 0.75 through its way from 4 to 10, at 4 +
    // 0.75 * 6 = 8.5, and has not completed again.
    Step(2);
    EXPECT_NEAR(x.value, 8.5f, 1e-6) << "the flight replays from the 4 it read the first time";
    EXPECT_EQ(flights, 1);
}

TEST_F(TweenLoopTest, EndlessEmptySequenceRunsOneCyclePerUpdate) {
    // A cycle of zero length uses up no time, so carrying the leftover on would never end. One
    // cycle per update bounds it.
    Tweens::NewSequence().AppendCallback(Logs("tick")).SetLoops(-1);
    Step(1);
    Step(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenLoopTest, IntTweensRoundHalvesToEven) {
    struct Case {
        int end, expected;
    };
    // The midpoints are 2.5, 3.5, 1.5 and 0.5. Truncation would fail on 7 and 3, rounding halves
    // up on 5 and 1.
    const Case cases[] = {{5, 2}, {7, 4}, {3, 2}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        int value = 0;
        Tweens::To([&] { return value; }, [&](int v) { value = v; }, c.end, 1.0f)
            .SetEase(Ease::Linear);
        Step(0.5);
        EXPECT_EQ(value, c.expected);
        Tweens::Clear();
    }
}

TEST_F(TweenLoopTest, RelativeAndExplicitStartsAreTakenWhenTheTweenStarts) {
    Property relative{.value = 2}, given{.value = 100};
    relative.To(3, 1).SetRelative();
    Tweens::FromTo([&](float v) { given.value = v; }, 10.0f, 20.0f, 1.0f).SetEase(Ease::Linear);
    relative.value = 4;  // moved before the first update: the offset applies from here
    Step(0.5);
    // Starting from 4, the offset of 3 makes the end 7, and halfway is 5.5. The 2 held at creation
    // plays no part.
    EXPECT_NEAR(relative.value, 5.5f, 1e-6);
    // Halfway from the given 10 to 20; the 100 the property held is never read.
    EXPECT_NEAR(given.value, 15, 1e-6);
    Step(0.5);
    EXPECT_EQ(relative.value, 7);
}

}  // namespace
