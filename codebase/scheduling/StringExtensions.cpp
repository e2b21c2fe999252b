/*
 * Parses integers strictly and without exceptions. TryParseInt holds the one rule for a valid
 * number; ParseInt adds a fallback to it, and ParseIntList applies it between separators.
 */
#include "codebase/scheduling/StringExtensions.h"

#include <cstdint>

#include "engine/core/Error.h"

namespace codebase::StringExtensions {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

std::optional<int> TryParseInt(std::string_view text) {
    size_t i = 0, end = text.size();
    while (i < end && IsSpace(text[i])) ++i;
    while (end > i && IsSpace(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Blank text and a lone sign both end here.
    if (i == end) return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Lets 2147483648 through because "-2147483648" is valid; stopping here also keeps long
        // digit runs from overflowing 64 bits.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Without a minus sign, 2147483648 is turned down here.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int ParseInt(std::string_view text, int defaultValue) {
    return TryParseInt(text).value_or(defaultValue);
}

IntList ParseIntList(std::string_view text, std::string_view separator) {
    // An empty separator would match at every start without advancing, so the loop would never
    // end.
    engine::Check(!separator.empty(), "ParseIntList needs a separator");
    IntList list;
    size_t start = 0;
    for (;;) {
        size_t next = text.find(separator, start);
        std::string_view piece = text.substr(start, next == std::string_view::npos ? next : next - start);
        // "1,,2" gives the pieces "1", "" and "2": values become 1 and 2, and the flag is set.
        if (auto value = TryParseInt(piece))
            list.values.push_back(*value);
        else
            list.isThereAnyBroken = true;
        if (next == std::string_view::npos) break;
        start = next + separator.size();
    }
    return list;
}

}  // namespace codebase::StringExtensions
