/*
 * Draws every number from one shared generator, seeded from the system on first use and restarted
 * by InitState.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine::Random {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Span and offset in 64 bits: the full int range does not fit in an int.
    auto span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    // The distribution includes both ends, hence span - 1: Range(-2, 3) has span 5, picks 0 to 4
    // and returns -2 to 2.
    std::uniform_int_distribution<uint64_t> pick(0, span - 1);
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick(Generator())));
}

float Range(float minInclusive, float maxInclusive) {
    double t = Generator()() / static_cast<double>(std::mt19937::max());  // [0, 1], both ends
    double value = minInclusive + (double{maxInclusive} - minInclusive) * t;
    auto [low, high] = std::minmax(minInclusive, maxInclusive);
    // Narrowing to float can round past a bound, and clamp needs its bounds in ascending order.
    return std::clamp(static_cast<float>(value), low, high);
}

float Value() {
    return Range(0.0f, 1.0f);
}

void InitState(uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace engine::Random
