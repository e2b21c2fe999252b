/*
 * Parses outside JSON with every library exception turned into an InputError, and makes the short
 * quotations that messages use. ParseJsonInput scans the raw text for depth first, so the parser
 * never sees a document nested too deep. JsonExcerpt writes a value only until its budget is used
 * up, then lets TextExcerpt make the final cut.
 */
#include "engine/core/JsonInput.h"

#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace engine {

using nlohmann::json;

// Counts brackets without parsing, skipping those inside strings. With maxDepth 1, the text ["[",[
// returns 5: the bracket at 2 is string content, the one at 5 opens level two.
size_t JsonTooDeepAt(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the text
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

json ParseJsonInput(const std::string& text, const std::string& what) {
    if (const size_t at = JsonTooDeepAt(text); at != std::string::npos)
        throw InputError(what + " is not JSON we read: nested deeper than " +
                         std::to_string(MaxJsonDepth) + " arrays and objects (at byte " +
                         std::to_string(at + 1) + ")");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // syntax, and numbers beyond a double
        throw InputError(what + " is not JSON: " + TextExcerpt(e.what()));
    }
}

namespace {

// Appends `value` until `out` holds about `budget` bytes; deeper structure is elided.
void AppendExcerpt(const json& value, std::string& out, size_t budget, int depth) {
    // The budget is tested between pieces, not within them, so the result can overshoot a little;
    // closing brackets are added regardless. JsonExcerpt trims the excess.
    if (out.size() >= budget) return;
    if (value.is_structured() && depth >= 8) {
        out += value.is_array() ? "[...]" : "{...}";
        return;
    }
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() < budget; ++it) {
            if (!first) out += ", ";
            first = false;
            if (value.is_object()) out += json(it.key()).dump() + ": ";
            AppendExcerpt(*it, out, budget, depth + 1);
        }
        out += value.is_array() ? ']' : '}';
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Cutting the string first keeps a huge value cheap to quote. The cut can split a UTF-8
        // character, and the replace handler keeps dump from throwing on the broken half.
        out += json(text.substr(0, budget)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string TextExcerpt(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped; while it is a continuation byte, the cut moves back to
    // the start of that character. The dots come on top of maxBytes.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
    return text.substr(0, cut) + "...";
}

std::string JsonExcerpt(const json& value, size_t maxBytes) {
    std::string out;
    AppendExcerpt(value, out, maxBytes, 0);
    return TextExcerpt(out, maxBytes);
}

std::optional<std::int32_t> JsonInt32(const json& value) {
    // Unsigned values go first because is_number_integer is true for them too, and one above the
    // int64 range would wrap when read as signed.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    // A number stored as floating point gives nothing, even when it is whole, such as 3.0.
    if (!value.is_number_integer()) return std::nullopt;
    const auto n = value.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

}  // namespace engine
