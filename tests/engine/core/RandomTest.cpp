/*
 * Checks the bounds of Random::Range for integers and floats, and that InitState makes the
 * sequence repeatable. Each test seeds the generator before it draws, so a run gives the same
 * values every time.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    struct Case {
        int minInclusive, maxExclusive;
        std::set<int> possible;
    };
    // An empty or reversed range gives its first argument: [7, 7) yields 7 and [9, 2) yields 9.
    const Case cases[] = {
        {0, 3, {0, 1, 2}}, {-2, 0, {-2, -1}}, {4, 5, {4}}, {7, 7, {7}}, {9, 2, {9}}};
    Random::InitState(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "[" << c.minInclusive << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        // Comparing the whole set catches values outside the range and values that cannot be
        // reached. With three candidates, 300 draws practically cannot miss one.
        for (int i = 0; i < 300; ++i) seen.insert(Random::Range(c.minInclusive, c.maxExclusive));
        EXPECT_EQ(seen, c.possible);
    }
    for (int i = 0; i < 300; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so computing it as max - min
        // in int would overflow.
        int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeStaysWithinBothBoundsInEitherOrder) {
    struct Case {
        float a, b, low, high;
    };
    const Case cases[] = {{0, 1, 0, 1}, {-3, 5, -3, 5}, {5, -3, -3, 5}, {2.5f, 2.5f, 2.5f, 2.5f}};
    Random::InitState(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " .. " << c.b);
        for (int i = 0; i < 300; ++i) {
            float value = Random::Range(c.a, c.b);
            EXPECT_GE(value, c.low);
            // The upper bound itself is allowed here, unlike in the integer overload.
            EXPECT_LE(value, c.high);
        }
    }
}

TEST(RandomTest, InitStateRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0.0f, 10.0f));
        return values;
    };
    Random::InitState(77);
    std::vector<float> first = draw();
    Random::InitState(77);
    EXPECT_EQ(draw(), first);
}

}  // namespace
