#include "codebase/random/SeededRandom.h"

#include <chrono>

#include "engine/core/Error.h"

namespace codebase {

namespace {

// The generator's arithmetic is that of 32-bit signed integers that wrap on overflow; a few
// seeds (those above MSEED) do overflow while seeding, and the sequence depends on the wrap.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}
int32_t Sub(int32_t a, int32_t b) {
    return Wrap(int64_t{a} - b);
}
int32_t Add(int32_t a, int32_t b) {
    return Wrap(int64_t{a} + b);
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    int32_t mj = Sub(MSEED, subtraction);
    _seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, MBIG);
        mj = _seedArray[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] = Sub(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) _seedArray[i] = Add(_seedArray[i], MBIG);
        }
    }
    _inext = 0;
    _inextp = 21;
}

int32_t SeededRandom::ClockSeed() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return Wrap(static_cast<int64_t>(ticks));
}

int32_t SeededRandom::Sample() {
    if (++_inext >= 56) _inext = 1;
    if (++_inextp >= 56) _inextp = 1;
    int32_t v = Sub(_seedArray[_inext], _seedArray[_inextp]);
    if (v == MBIG) v = MBIG - 1;
    if (v < 0) v = Add(v, MBIG);
    _seedArray[_inext] = v;
    return v;
}

double SeededRandom::NextDouble() {
    static constexpr double scale = 1.0 / MBIG;  // multiplied, not divided: the last bit differs
    return Sample() * scale;
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
    engine::Check(minValue <= maxValue, "SeededRandom::Next: minValue is greater than maxValue");
    // The range is taken in 64 bits so that ranges wider than INT32_MAX stay inside the bounds;
    // for every narrower range this is the plain truncated product.
    int64_t range = int64_t{maxValue} - minValue;
    return static_cast<int32_t>(static_cast<int64_t>(NextDouble() * static_cast<double>(range)) +
                                minValue);
}

}  // namespace codebase
