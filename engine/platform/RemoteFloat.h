#pragma once
// The one rule every source of remote values keeps for a float field, the designer's file and
// the master text alike: a finite number that a 32-bit float holds, with its sign. Anything
// else (not a number, infinite, out of the float's range) leaves the field at its default.
#include <cfloat>
#include <cmath>
#include <optional>

namespace engine {

inline std::optional<float> RemoteFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace engine
