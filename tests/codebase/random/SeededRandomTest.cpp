#include "codebase/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Error.h"

using codebase::SeededRandom;

namespace {

// Expected values come from a separate reference model of the generator written in Python
// (arbitrary-precision integers masked to 32-bit two's complement after every step, doubles for
// NextDouble), run once; the numbers are pasted here as it printed them.
struct SeedCase {
    int32_t seed;
    std::vector<double> firstDoubles;  // NextDouble() x 4 from a fresh generator
    std::vector<int> firstPercents;    // Next(0, 100) x 8 from a fresh generator
    std::vector<int> firstSigned;      // Next(-5, 5) x 4, continuing after the percents
    const char* why;
};
const SeedCase seedCases[] = {
    {0,
     {0.7262432699679598, 0.8173253595909687, 0.7680226893946634, 0.5581611914365372},
     {72, 81, 76, 55, 20, 55, 90, 44},
     {4, -3, -3, -1},
     "seed 0"},
    {1,
     {0.24866858415709278, 0.11074397718102856, 0.46701067987224587, 0.7716041220219825},
     {24, 11, 46, 77, 65, 43, 35, 94},
     {-4, 1, -5, -3},
     "seed 1"},
    {42,
     {0.6681064659115423, 0.14090729837348093, 0.12551828945312568, 0.5227642760252413},
     {66, 14, 12, 52, 16, 26, 72, 51},
     {-4, 2, -3, -3},
     "seed 42"},
    {161803398,
     {0.7632625902831845, 0.1798596084955426, 0.7884871702587638, 0.005964376500791114},
     {76, 17, 78, 0, 4, 18, 7, 54},
     {-1, 3, -4, 0},
     "seed equal to MSEED: the first seeding value is 0"},
    {2147483647,
     {0.7262432699679598, 0.8173253595909687, 0.7680226921886312, 0.5581611914365372},
     {72, 81, 76, 55, 20, 55, 90, 44},
     {4, -3, -3, -1},
     "largest seed: seeding overflows and wraps, so the third value differs from seed 0's"},
};

TEST(SeededRandomTest, FirstValuesOfASeedAreFixed) {
    for (const auto& c : seedCases) {
        SCOPED_TRACE(c.why);
        SeededRandom doubles(c.seed);
        for (double expected : c.firstDoubles) EXPECT_EQ(doubles.NextDouble(), expected);
        SeededRandom ints(c.seed);
        std::vector<int> percents, signedValues;
        for (size_t i = 0; i < c.firstPercents.size(); ++i) percents.push_back(ints.Next(0, 100));
        for (size_t i = 0; i < c.firstSigned.size(); ++i) signedValues.push_back(ints.Next(-5, 5));
        EXPECT_EQ(percents, c.firstPercents);
        EXPECT_EQ(signedValues, c.firstSigned);
    }
}

TEST(SeededRandomTest, NextDoubleMultipliesByTheReciprocalOfMBIG) {
    // Sample 16 of seed 0 is 65212616: times (1.0 / MBIG) it is 0.030366990729406004, while
    // divided by MBIG it would be 0.030366990729406008. Same reference model as above.
    SeededRandom random(0);
    for (int i = 0; i < 15; ++i) random.NextDouble();
    EXPECT_EQ(random.NextDouble(), 65212616 * (1.0 / SeededRandom::MBIG));
    EXPECT_EQ(65212616 * (1.0 / SeededRandom::MBIG), 0.030366990729406004);
}

TEST(SeededRandomTest, ASeedAndItsNegationGiveTheSameSequence) {
    const int32_t pairs[][2] = {
        {1, -1}, {42, -42}, {2147483647, INT32_MIN}, {123456789, -123456789}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        SeededRandom a(pair[0]), b(pair[1]);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(a.NextDouble(), b.NextDouble()) << "sample " << i;
    }
}

TEST(SeededRandomTest, NextStaysInsideItsRangeAndTakesOneSampleEvenWhenEmpty) {
    struct RangeCase {
        int32_t minValue, maxValue;
    };
    const RangeCase ranges[] = {{5, 5}, {0, 1}, {-3, 4}, {INT32_MIN, INT32_MAX}, {INT32_MIN, 0}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(::testing::Message() << "[" << r.minValue << ", " << r.maxValue << ")");
        SeededRandom random(9), reference(9);
        for (int i = 0; i < 500; ++i) {
            int32_t value = random.Next(r.minValue, r.maxValue);
            reference.NextDouble();
            if (r.minValue == r.maxValue) {
                EXPECT_EQ(value, r.minValue);
            } else {
                EXPECT_GE(value, r.minValue);
                EXPECT_LT(value, r.maxValue);
            }
        }
        EXPECT_EQ(random.NextDouble(), reference.NextDouble()) << "one sample per call";
    }
}

TEST(SeededRandomTest, AnInvertedRangeIsAProgrammingError) {
    SeededRandom random(3);
    EXPECT_THROW(random.Next(2, 1), engine::ProgrammingError);
}

}  // namespace
