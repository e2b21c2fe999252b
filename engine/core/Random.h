#pragma once
// The engine's unseeded generator, for cosmetic randomness only (scatter, jitter, sounds).
// It is process-wide and seeded from the system at start; level content never draws from it,
// so nothing a level reproduces depends on how often it is called.
#include <cstdint>

namespace engine::Random {

// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive], both ends included; the bounds may come in either
// order.
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1], both ends included.
float Value();

// Restarts the sequence from `seed`, for headless runs that must repeat exactly.
void InitState(uint32_t seed);

}  // namespace engine::Random
