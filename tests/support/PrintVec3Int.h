#pragma once
// Lets test failures show grid indices as (x, y, z) instead of raw bytes.
#include <ostream>

#include "codebase/grid/Vec3Int.h"

namespace codebase {

inline void PrintTo(const Vec3Int& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace codebase
