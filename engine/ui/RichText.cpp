/*
 * Turns tagged text into a list of styled runs in one pass. At each '<', ReadTag decides whether a
 * known, well-formed tag starts there; if so, the tag changes the StyleStack or adds a sprite run,
 * and otherwise the characters go through AppendText as plain text. Values are checked in two
 * places: IsKnown settles whether a value must be present, and StyleStack::Apply rejects colours
 * and sizes that do not parse. StripRichText uses the same parser, so both agree on what a tag is.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {

struct Tag {
    std::string name;  // lower case
    std::string value;
    bool closing = false;
    size_t length = 0;  // characters from '<' to '>' inclusive
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<Color> ParseColor(std::string_view value) {
    static const std::pair<const char*, unsigned> named[] = {
        {"black", 0x000000},  {"blue", 0x0000ff}, {"green", 0x00ff00}, {"orange", 0xffa500},
        {"purple", 0xa020f0}, {"red", 0xff0000},  {"white", 0xffffff}, {"yellow", 0xffff00}};
    std::string lower = Lower(value);
    for (const auto& [name, rgb] : named)
        if (lower == name) return Color::Hex(rgb);
    if (lower.empty() || lower[0] != '#') return std::nullopt;
    std::string hex = lower.substr(1);
    // An empty digit string passes this test and is turned away by the length test below. Checking
    // the digits here also means std::stoi meets only hexadecimal ones.
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    if (hex.size() == 3 || hex.size() == 4) {  // #RGB(A): each digit doubled
        std::string wide;
        // "#f80" widens to "ff8800", so the channel code handles only pairs.
        for (char c : hex) wide += {c, c};
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Pair i starts at character 2 * i; "80" is 128, which gives about 0.502.
    auto channel = [&](size_t i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f; };
    return Color(channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f);
}

// A size in points, or a percentage of `baseSize`.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    // Signs, exponents and a second dot are refused. "150%" with a base size of 40 gives 60.
    if (value.empty() || std::count(value.begin(), value.end(), '.') > 1 ||
        !std::all_of(value.begin(), value.end(),
                     [](unsigned char c) { return std::isdigit(c) || c == '.'; }))
        return std::nullopt;
    float number = std::stof(std::string(value));
    return percent ? baseSize * number / 100.0f : number;
}

std::optional<int> ParseSprite(std::string_view value) {
    // Six digits at most keep the number within the range of int.
    if (value.empty() || value.size() > 6 ||
        !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoi(std::string(value));
}

bool IsKnown(const Tag& tag) {
    static const char* const flags[] = {"b", "i", "u", "s"};
    bool flag = std::any_of(std::begin(flags), std::end(flags),
                            [&](const char* f) { return tag.name == f; });
    if (flag) return tag.value.empty();
    // An opening tag needs a value and a closing one must have none, so "<color>" and
    // "</color=red>" both stay text.
    if (tag.name == "color" || tag.name == "size") return tag.closing == tag.value.empty();
    // The value is parsed here already, which is what lets ParseRichText dereference the result
    // without a test.
    if (tag.name == "sprite") return !tag.closing && ParseSprite(tag.value).has_value();
    return false;
}

// The tag that starts at text[at] (a '<'), if it is one we know.
std::optional<Tag> ReadTag(std::string_view text, size_t at) {
    size_t end = text.find('>', at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view inner = text.substr(at + 1, end - at - 1);
    // Another '<' before the '>' means this one is plain text: in "a < b <b>" the first is refused
    // and the second is read on its own.
    if (inner.find('<') != std::string_view::npos) return std::nullopt;
    Tag tag;
    tag.length = end - at + 1;
    tag.closing = !inner.empty() && inner[0] == '/';
    if (tag.closing) inner.remove_prefix(1);
    size_t nameLength = 0;
    while (nameLength < inner.size() && std::isalpha(static_cast<unsigned char>(inner[nameLength])))
        ++nameLength;
    tag.name = Lower(inner.substr(0, nameLength));
    std::string_view rest = inner.substr(nameLength);
    if (!rest.empty()) {
        // Only '=' and at least one character may follow the name, so "<b >" and "<color=>" are
        // not tags.
        if (rest[0] != '=' || rest.size() < 2) return std::nullopt;
        rest.remove_prefix(1);
        // Quotes come off only as a matching pair; the length test keeps a single quote character
        // from counting as both ends.
        if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') &&
            rest.back() == rest.front())
            rest = rest.substr(1, rest.size() - 2);
        tag.value = std::string(rest);
    }
    if (!IsKnown(tag)) return std::nullopt;
    return tag;
}

// The styles open at a point of the text, innermost last.
class StyleStack {
public:
    // The base values sit at the bottom of the stacks and are never popped, so Run can always read
    // back().
    StyleStack(Color baseColor, float baseSize) : _colors{baseColor}, _sizes{baseSize} {}

    // Applies a colour, size or flag tag; false when its value does not parse.
    bool Apply(const Tag& tag, float baseSize) {
        if (tag.name == "color") return Push(_colors, tag, ParseColor(tag.value));
        // Percentages refer to the base size, not to the enclosing tag: 50% inside 200% is half
        // the base.
        if (tag.name == "size") return Push(_sizes, tag, ParseSize(tag.value, baseSize));
        int& depth = tag.name == "b"   ? _bold
                     : tag.name == "i" ? _italic
                     : tag.name == "u" ? _underline
                                       : _strike;
        // Counting depth lets equal tags nest: in "<b><b>x</b>y</b>" the y is still bold. Stopping
        // at zero keeps a stray closing tag from cancelling a later opening one.
        depth = tag.closing ? std::max(0, depth - 1) : depth + 1;
        return true;
    }
    RichTextRun Run() const {
        RichTextRun run;
        run.color = _colors.back();
        run.size = _sizes.back();
        run.bold = _bold > 0;
        run.italic = _italic > 0;
        run.underline = _underline > 0;
        run.strikethrough = _strike > 0;
        return run;
    }

private:
    template <class T>
    static bool Push(std::vector<T>& stack, const Tag& tag, std::optional<T> value) {
        // Closing comes first because a closing tag has an empty value, which never parses.
        if (tag.closing) {
            if (stack.size() > 1) stack.pop_back();
            return true;
        }
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0, _italic = 0, _underline = 0, _strike = 0;
};

bool SameStyle(const RichTextRun& a, const RichTextRun& b) {
    // A sprite run matches nothing, so text after it starts a new run and the sprite's own text
    // stays empty.
    return a.sprite < 0 && b.sprite < 0 && a.color == b.color && a.size == b.size &&
           a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikethrough == b.strikethrough;
}

void AppendText(std::vector<RichTextRun>& runs, const StyleStack& style, std::string_view text) {
    RichTextRun run = style.Run();
    // Tags that leave the style as it was do not split the text: "a<b></b>c" is one run, "ac".
    if (runs.empty() || !SameStyle(runs.back(), run)) runs.push_back(run);
    runs.back().text += text;
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
    std::vector<RichTextRun> runs;
    StyleStack style(baseColor, baseSize);
    size_t i = 0;
    while (i < text.size()) {
        std::optional<Tag> tag = text[i] == '<' ? ReadTag(text, i) : std::nullopt;
        bool applied = false;
        if (tag && tag->name == "sprite") {
            // The sprite takes the colour, size and flags open at this point.
            runs.push_back(style.Run());
            runs.back().sprite = *ParseSprite(tag->value);
            applied = true;
        } else if (tag) {
            applied = style.Apply(*tag, baseSize);
        }
        if (applied) {
            i += tag->length;
            continue;
        }
        // Searching from i + 1 consumes a '<' that began no valid tag, so the loop always moves
        // forward; "<x>hi" is added whole.
        size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        AppendText(runs, style, text.substr(i, next - i));
        i = next;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    // The colour and size passed here do not affect the characters, and tags that were refused
    // remain in the result.
    for (const RichTextRun& run : ParseRichText(text, Color::White(), 1)) plain += run.text;
    return plain;
}

}  // namespace engine
