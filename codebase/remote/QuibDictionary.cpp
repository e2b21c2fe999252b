/*
 * Holds values as text and converts them only when asked, so a malformed number surfaces at the
 * read and not while the dictionary is filled. Both numeric getters go through GetString, where a
 * missing key fails before any conversion. The float helpers return an empty optional for text
 * they reject, which GetFloat turns into an InputError.
 */
#include "codebase/remote/QuibDictionary.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "codebase/scheduling/StringExtensions.h"
#include "engine/core/Error.h"
#include "engine/platform/RemoteFloat.h"

namespace codebase {

namespace {

// A plain decimal number: optional sign, then digits only (the whole part of a float).
std::optional<double> ReadWhole(std::string_view text) {
    // The sign is dropped and the result is a magnitude; ReadFloat looks at the sign itself.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    double value = 0;
    // Summed in a double, so a long run of digits cannot overflow an integer, though exactness
    // ends above 2^53.
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Digits only (the part after the separator).
std::optional<double> ReadDigits(std::string_view text) {
    // ReadWhole would skip a sign, so it is refused here: "1.-5" is not a number.
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    return ReadWhole(text);
}

// A whole text read as a number, such as "7", "+7", "-2" or "1e3": an optional sign, then a
// digit first (so no "nan" or "inf").
std::optional<double> ReadNumber(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    // std::from_chars accepts no leading "+", so the sign is taken off by hand and a minus is put
    // back at the end.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "7x" is rejected, as is an exponent too large for a
    // double.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> ReadFloat(std::string_view text) {
    // A dot wins over a comma wherever it stands: "1,5.2" splits at the dot, and "1,5" then fails
    // as a whole part.
    size_t separator = text.find('.');
    if (separator == std::string_view::npos) separator = text.find(',');
    if (separator == std::string_view::npos) return ReadNumber(text);
    std::string_view first = text.substr(0, separator);
    std::string_view second = text.substr(separator + 1);
    second = second.substr(0, second.find(text[separator]));
    auto whole = ReadWhole(first);
    auto digits = ReadDigits(second);
    if (!whole || !digits) return std::nullopt;
    // Dividing by the digit count keeps leading zeros meaningful: "1.05" gives 5 / 10^2 = 0.05.
    double fraction = *digits / std::pow(10.0, static_cast<double>(second.size()));
    // The sign comes from the text because a whole part of 0 cannot carry it: "-0.5" gives -0 -
    // 0.5 = -0.5. ReadWhole has succeeded, so first is not empty.
    bool negative = first[0] == '-';
    return negative ? -*whole - fraction : *whole + fraction;
}

}  // namespace

void QuibDictionary::Add(const std::string& key, const std::string& value) {
    engine::Check(!_values.contains(key),
                  [&] { return "QuibDictionary.Add: the key " + key + " is already there"; });
    _values.emplace(key, value);
}

const std::string& QuibDictionary::GetString(const std::string& key) const {
    auto it = _values.find(key);
    engine::Check(it != _values.end(), [&] { return "QuibDictionary: no member " + key; });
    return it->second;
}

int QuibDictionary::GetInt(const std::string& key) const {
    const std::string& text = GetString(key);
    auto value = StringExtensions::TryParseInt(text);
    if (!value)
        throw engine::InputError("remote value \"" + text + "\" of " + key + " is not an integer");
    return *value;
}

float QuibDictionary::GetFloat(const std::string& key) const {
    const std::string& text = GetString(key);
    auto read = ReadFloat(text);
    auto value = read ? engine::RemoteFloat(*read) : std::nullopt;
    if (!value)
        throw engine::InputError("remote value \"" + text + "\" of " + key +
                                 " is not a finite number that a float holds");
    return *value;
}

}  // namespace codebase
