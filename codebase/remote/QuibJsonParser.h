#pragma once
// Reads a master text as one flat object of members, deliberately simply: it removes every
// space, line feed, "{" and "}", splits the rest at every ",", and each piece at every ":"
// (key = the first part, value = the second, double quotes removed, further parts ignored).
// So values can hold no space, comma, colon or brace; tables that need them come through the
// remote configuration's own keys instead. A carriage return or a tab stays in place.
#include <string>

#include "codebase/remote/QuibDictionary.h"
#include "engine/core/Error.h"

namespace codebase {

// The master text is unreadable: a piece without ":" (an empty text or a trailing comma
// included) or a key that occurs twice.
struct QuibJsonParseError : engine::InputError {
    using engine::InputError::InputError;
};

class QuibJsonParser {
public:
    static QuibDictionary Parse(const std::string& json);
};

}  // namespace codebase
