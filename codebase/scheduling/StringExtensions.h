#pragma once
// Parsing of the integer lists that remote tables are written in, such as "1,2,3" or "20:3".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace codebase::StringExtensions {

struct IntList {
    std::vector<int> values;
    bool isThereAnyBroken = false;  // some piece was empty or not a 32-bit integer
};

// Splits `text` at every occurrence of `separator` (any length, not empty) and parses each
// piece. Empty pieces count: "" is one empty piece, and two separators in a row enclose one.
// A valid piece is optional white space, an optional sign, decimal digits, optional white space,
// within 32 signed bits; broken pieces are skipped and reported through the flag.
IntList ParseIntList(std::string_view text, std::string_view separator);

// The integer of `text` by the same rule, or `defaultValue`.
int ParseInt(std::string_view text, int defaultValue);

// The integer of `text` by the same rule, or nothing.
std::optional<int> TryParseInt(std::string_view text);

}  // namespace codebase::StringExtensions
