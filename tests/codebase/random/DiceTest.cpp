/*
 * Pins down the exact rolls of weighted dice and the exact orders of a seeded shuffle. A roll
 * turns one generator sample into a point between 0 and the total weight, then walks the entries
 * in the order they were added, subtracting weights until the point falls inside one. The expected
 * numbers therefore depend on the seed, the entry order, float rounding and the number of samples
 * taken before. Dice either own a generator made from a seed or draw from one they share with the
 * caller, and the helpers below serve both kinds.
 */
#include "codebase/random/Dice.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "codebase/random/CollectionShuffler.h"

using codebase::Dice;
using codebase::SeededRandom;
namespace CollectionShuffler = codebase::CollectionShuffler;

namespace {

using Entries = std::vector<std::pair<int, float>>;

// Entries are added in the given order, because the walk depends on it. The dice keep drawing from
// the caller's generator, so that generator must outlive them.
Dice<int> MakeDice(SeededRandom& random, const Entries& entries) {
    Dice<int> dice(random);
    for (auto [item, weight] : entries) dice.Add(item, weight);
    return dice;
}

// Rolling advances the generator, so a second call continues the sequence instead of repeating it.
std::vector<int> Rolls(Dice<int>& dice, int count) {
    std::vector<int> rolls;
    for (int i = 0; i < count; ++i) rolls.push_back(dice.Roll());
    return rolls;
}

// Steps a generator the way one roll does, to check how many samples a roll took.
bool SameNextSample(SeededRandom& used, int32_t seed, int samplesTaken) {
    // A fresh generator of the same seed is moved on by samplesTaken, and then the next values
    // must agree. The comparison itself takes a sample from the generator under test, so it has to
    // come after the rolls.
    SeededRandom reference(seed);
    for (int i = 0; i < samplesTaken; ++i) reference.NextDouble();
    return used.NextDouble() == reference.NextDouble();
}

// Expected rolls come from a separate Python reference model of the generator and of the walk
// (every float operation rounded to 32 bits with struct.pack), run once; pasted as printed.
TEST(DiceTest, RollSequencesOfASeedAreFixed) {
    struct Case {
        int32_t seed;
        Entries entries;
        std::vector<int> rolls;
        const char* why;
    };
    // In the first table the weights total 13: a point below 2 gives item 2, below 5 item 3, below
    // 9 item 4, and below 13 item 5. In the last one the total is 2, so items 1 and 3 get half
    // each.
    const Case cases[] = {
        {7,
         {{2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 0}, {7, 0}},
         {3, 5, 4, 2, 3, 4, 2, 5, 5, 5, 4, 5, 4, 2, 5, 4, 5, 3, 5, 2},
         "the tile-count table: weight-0 entries are never rolled"},
        {123,
         {{10, 1.5f}, {20, 0.25f}, {30, 3}},
         {30, 30, 30, 30, 30, 10, 10, 10, 10, 30, 30, 30, 10, 30, 10, 30},
         "fractional weights"},
        {0, {{0, 1}}, std::vector<int>(6, 0), "a single entry always wins"},
        {5, {}, std::vector<int>(6, 0), "no entries: the item type's default"},
        {8, {{1, 0}, {2, 0}, {3, 0}}, std::vector<int>(6, 3), "all weights 0: the last entry"},
        {8,
         {{1, 1}, {2, -1}, {3, 1}},
         {3, 1, 1, 1, 3, 3, 1, 1, 3, 1},
         "a negative weight counts as 0, so the entries after it keep their odds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SeededRandom random(c.seed);
        Dice<int> dice = MakeDice(random, c.entries);
        EXPECT_EQ(Rolls(dice, static_cast<int>(c.rolls.size())), c.rolls);
        // This holds for the empty and the all-zero dice too. A roll that skipped its sample there
        // would shift the results of everyone sharing the generator.
        EXPECT_TRUE(SameNextSample(random, c.seed, static_cast<int>(c.rolls.size())))
            << "every roll takes exactly one sample";
    }
}

TEST(DiceTest, TheTotalAndTheWalkAreFloatArithmetic) {
    // 1000 entries of 0.01f: float rounding of the running total and of the walk's subtractions
    // moves a few rolls by one item against the same sums kept in double (reference model as
    // above, with and without the 32-bit rounding).
    struct Case {
        int32_t seed;
        std::vector<int> rolls;
        const char* why;
    };
    const Case cases[] = {
        {2, {771, 404, 166}, "a total summed in double would give 165 for the third roll"},
        {4, {815, 990}, "a walk subtracting in double would give 991 for the second roll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Dice<int> dice(c.seed);
        // Items equal their position, so a rounding difference that moves the walk by one entry
        // shows up as a roll that is off by one.
        for (int item = 0; item < 1000; ++item) dice.Add(item, 0.01f);
        EXPECT_EQ(Rolls(dice, static_cast<int>(c.rolls.size())), c.rolls);
    }
}

TEST(DiceTest, AUnitDrawThatRoundsToOneFallsThroughToTheLastEntry) {
    // Sample 205 of seed 20844 is 2147483636; as a float it is exactly 1.0, so r equals the
    // total weight and passes every entry, weight-0 last entry included.
    SeededRandom random(20844);
    // Skipping 204 samples leaves number 205 for the roll. The total is 2, so the point goes 2, 1,
    // 0, and 0 is not below the last weight of 0 either.
    for (int i = 0; i < 204; ++i) random.NextDouble();
    Dice<int> dice = MakeDice(random, {{1, 1}, {2, 1}, {3, 0}});
    EXPECT_EQ(dice.Roll(), 3);
}

TEST(DiceTest, DiceWithTheSameSeedAndEntriesRollAlike) {
    Dice<int> a(99), b(99);
    // The loop goes over pointers so that a and b themselves get the entries; a list of the dice
    // would hold copies.
    for (Dice<int>* dice : {&a, &b}) {
        dice->Add(1, 2);
        dice->Add(2, 0.5f);
        dice->Add(3, 7);
    }
    SeededRandom shared(99);
    Dice<int> c = MakeDice(shared, {{1, 2}, {2, 0.5f}, {3, 7}});
    std::vector<int> rolls = Rolls(a, 50);
    EXPECT_EQ(Rolls(b, 50), rolls);
    EXPECT_EQ(Rolls(c, 50), rolls) << "an own generator is a fresh one of that seed";
}

TEST(DiceTest, IntegerWeightsEqualTheSameFloatWeights) {
    Dice<int> ints(31), floats(31);
    ints.Add(1, 2);
    ints.Add(2, 5);
    floats.Add(1, 2.0f);
    floats.Add(2, 5.0f);
    EXPECT_EQ(ints.TotalWeight(), 7.0f);
    EXPECT_EQ(Rolls(ints, 40), Rolls(floats, 40));
}

TEST(DiceTest, TwoEntriesOfAnItemRollLikeOneEntryOfTheirSum) {
    SeededRandom split(77), merged(77);
    // The total is 4 both times and a point below 2 gives item 3. The two entries of 3 stand side
    // by side; with 9 between them the odds would stay the same, but single rolls could differ.
    Dice<int> twoEntries = MakeDice(split, {{3, 1}, {3, 1}, {9, 2}});
    Dice<int> oneEntry = MakeDice(merged, {{3, 2}, {9, 2}});
    EXPECT_EQ(Rolls(twoEntries, 200), Rolls(oneEntry, 200));
}

TEST(DiceTest, ASharedGeneratorInterleavesWithItsOtherUsers) {
    // Seed 11 gives Next(0, 100) = 47, 4, 45, 90, 17, 17; the dice draws every other sample.
    SeededRandom random(11);
    // The dice take samples 1, 3 and 5 (47, 45 and 17 on the scale above), which leaves 4, 90 and
    // 17 for the direct calls.
    Dice<int> dice = MakeDice(random, {{2, 2}, {3, 3}, {4, 4}, {5, 4}});
    std::vector<int> nexts;
    for (int i = 0; i < 3; ++i) {
        dice.Roll();
        nexts.push_back(random.Next(0, 100));
    }
    EXPECT_EQ(nexts, (std::vector<int>{4, 90, 17}));
}

TEST(DiceTest, ItemsMayBeAnyValueType) {
    Dice<std::string> dice(4);
    // The roll without entries must not disturb the dice: an entry added afterwards is rolled
    // normally.
    EXPECT_EQ(dice.Roll(), "") << "no entries: the default value";
    dice.Add("only", 1);
    EXPECT_EQ(dice.Roll(), "only");
}

TEST(CollectionShufflerTest, ShufflesACopyWithOneSampleFewerThanItems) {
    struct Case {
        int32_t seed;
        std::vector<int> source;
        std::vector<int> shuffled;  // from the Python reference model
        const char* why;
    };
    std::vector<int> ten(10), six(6);
    std::iota(ten.begin(), ten.end(), 0);
    std::iota(six.begin(), six.end(), 0);
    const Case cases[] = {
        {5, ten, {9, 1, 5, 0, 6, 7, 4, 8, 2, 3}, "ten items"},
        {99, six, {0, 1, 5, 3, 4, 2}, "six items"},
        {5, {42}, {42}, "one item: no sample"},
        {5, {}, {}, "no items: no sample"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SeededRandom random(c.seed);
        std::vector<int> source = c.source;
        EXPECT_EQ(CollectionShuffler::GetShuffled(source, random), c.shuffled);
        EXPECT_EQ(source, c.source) << "the source is left alone";
        // Ten items take nine samples, since the last one left has no choice of place. Zero and
        // one item both take none.
        int samples = c.source.empty() ? 0 : static_cast<int>(c.source.size()) - 1;
        EXPECT_TRUE(SameNextSample(random, c.seed, samples));
    }
}

TEST(CollectionShufflerTest, TheSameSeedGivesTheSameOrder) {
    std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g"};
    // Two generators are needed, as a second shuffle from the same one would continue its sequence
    // and generally give another order.
    SeededRandom first(2024), second(2024);
    EXPECT_EQ(CollectionShuffler::GetShuffled(names, first),
              CollectionShuffler::GetShuffled(names, second));
}

}  // namespace
