/*
 * Checks easing curves against written-out sample values, their exact end points and the extremes
 * of the two back curves. The tests call Evaluate directly with double and float arguments, and
 * share nothing but the list of curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

// The end-point test walks this list, so a curve left out of it is not checked at 0, at 1 or
// outside that range.
const Ease allEases[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InBack, Ease::OutBack};

TEST(EaseTest, FollowsTheCurvesAtTheQuarters) {
    struct Case {
        Ease ease;
        double t, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25},       {Ease::InQuad, 0.25, 0.0625},
        {Ease::InQuad, 0.5, 0.25},        {Ease::InQuad, 0.75, 0.5625},
        {Ease::OutQuad, 0.25, 0.4375},    {Ease::OutQuad, 0.5, 0.75},
        {Ease::OutQuad, 0.75, 0.9375},    {Ease::InBack, 0.25, -0.0641366},
        {Ease::InBack, 0.5, -0.0876975},  {Ease::InBack, 0.75, 0.1825903},
        {Ease::OutBack, 0.25, 0.8174097}, {Ease::OutBack, 0.5, 1.0876975},
        {Ease::OutBack, 0.75, 1.0641366},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(c.t)), c.expected, 1e-6);
    }
}

// The camera's half turns and every completing update rely on landing exactly on the ends.
TEST(EaseTest, EndsExactlyOnZeroAndOneAndClampsOutside) {
    for (Ease ease : allEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
    }
}

// The back curves mirror each other, OutBack(t) = 1 - InBack(1 - t), so the two extreme times add
// up to 1: 0.4198975 + 0.5801025.
TEST(EaseTest, BackCurvesOvershootByTenPercentAtMirroredTimes) {
    double lowest = 1, lowestAt = 0, highest = 0, highestAt = 0;
    // Steps of one millionth are ten times finer than the 1e-5 tolerance on the times below.
    for (int i = 0; i <= 1000000; ++i) {
        double t = i / 1000000.0;
        if (double v = Evaluate(Ease::InBack, t); v < lowest) lowest = v, lowestAt = t;
        if (double v = Evaluate(Ease::OutBack, t); v > highest) highest = v, highestAt = t;
    }
    EXPECT_NEAR(lowest, -0.1000041, 1e-6);
    EXPECT_NEAR(lowestAt, 0.4198975, 1e-5);
    EXPECT_NEAR(highest, 1.1000041, 1e-6);
    EXPECT_NEAR(highestAt, 0.5801025, 1e-5);
}

}  // namespace
