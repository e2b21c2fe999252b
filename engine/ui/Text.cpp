/*
 * Turns a label's string into plain text or drawable runs, reading tags only while rich text is
 * on.
 */
#include "engine/ui/Text.h"

namespace engine {

std::string Text::PlainText() const {
    return _richText ? StripRichText(_text) : _text;
}

std::vector<RichTextRun> Text::Runs() const {
    // An empty label gives no runs at all, rather than one empty run.
    if (_text.empty()) return {};
    if (!_richText) {
        RichTextRun run;
        run.text = _text;
        run.color = GetColor();
        run.size = _fontSize;
        return {run};
    }
    return ParseRichText(_text, GetColor(), _fontSize);
}

void Text::SetFontSize(float points) {
    Check(points > 0, "a font size must be above zero");
    _fontSize = points;
}

}  // namespace engine
