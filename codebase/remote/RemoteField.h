#pragma once
// Describes one remote key for tooling (the key table, a master text written by hand).
#include <string>

#include "codebase/remote/RemoteAttribute.h"

namespace codebase {

enum class RcType { Int = 0, Float = 1, String = 2 };

struct RemoteField {
    std::string key;
    std::string description;
    RemoteValue defaultValue;
    RcType type = RcType::Int;

    // One member of a master text, trailing comma included: "key":value, with the value in
    // double quotes for String. Floats are written in their shortest exact form (0.5, 1, 1.3).
    std::string ToJson() const;
};

}  // namespace codebase
