#pragma once
// Approximate comparisons for vectors and orientations, with the values in the failure message.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/math/Quat.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (Vec3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Same orientation: q and -q are the same rotation.
inline testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 0.1f) {
    float angle = Quat::Angle(actual, expected);
    if (angle <= degrees) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is "
           << angle << " degrees away from the expected orientation";
}

}  // namespace engine
