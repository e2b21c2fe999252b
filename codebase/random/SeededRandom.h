#pragma once
// The seeded generator behind every level's tiles and previews: a subtractive generator whose
// state, sample order and arithmetic are fixed, so the same seed and the same calls always give
// the same values on every machine. One object per seeding; share it by reference, never copy
// it (a copy would fork the sequence).
#include <array>
#include <cstdint>

namespace codebase {

// a + b wrapped at 32 bits, the way seeds are combined: never an overflow.
constexpr int32_t WrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

class SeededRandom {
public:
    static constexpr int32_t MBIG = 2147483647;  // 2^31 - 1
    static constexpr int32_t MSEED = 161803398;

    // Seeds s and -s give the same sequence; INT32_MIN behaves as INT32_MAX.
    explicit SeededRandom(int32_t seed);
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    // A seed taken from the clock, for generators that need not be reproducible.
    static int32_t ClockSeed();

    // One sample, scaled into [0, 1).
    double NextDouble();
    // One sample, mapped into [minValue, maxValue); minValue == maxValue gives minValue.
    // minValue > maxValue is a programming error.
    int32_t Next(int32_t minValue, int32_t maxValue);

private:
    int32_t Sample();

    std::array<int32_t, 56> _seedArray{};  // entry 0 is never used
    int32_t _inext = 0;
    int32_t _inextp = 0;
};

}  // namespace codebase
