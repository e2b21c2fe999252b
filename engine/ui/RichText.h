#pragma once
// The rich-text tags the interface understands, kept inside a text's string:
//   <b> </b>  <i> </i>  <u> </u>  <s> </s>          bold, italic, underline, strike-through
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> </color>   tint (named: black, blue, green,
//                                                            orange, purple, red, white, yellow)
//   <size=40> <size=150%> </size>                     font size in points, or of the base size
//   <sprite=0>                                        an inline sprite (0 is the coin)
// Tag names are matched without regard to case; a value may be quoted. Anything between '<' and
// '>' that is not one of these tags, or is malformed, stays in the text as written. A closing tag
// ends the innermost open one of its kind; a stray closing tag is dropped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A piece of text in one style, or one inline sprite (sprite >= 0, text empty).
struct RichTextRun {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false, italic = false, underline = false, strikethrough = false;
    int sprite = -1;
    bool operator==(const RichTextRun&) const = default;
};

// Splits `text` into runs; adjacent characters in the same style form one run.
std::vector<RichTextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize);
// The characters of `text` without its tags (sprites leave nothing).
std::string StripRichText(std::string_view text);

}  // namespace engine
