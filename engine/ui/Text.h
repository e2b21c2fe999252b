#pragma once
// A label drawn in its rect. Rich-text tags stay in the string (a coin price reads
// "120 <sprite=0>"); PlainText() is what a reader sees without them.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The string without its tags; with rich text off, the string as it is.
    std::string PlainText() const;
    // The runs to draw, in the text's colour and size where no tag says otherwise.
    std::vector<RichTextRun> Runs() const;

    float FontSize() const { return _fontSize; }
    void SetFontSize(float points);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool RichText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }

private:
    std::string _text;
    float _fontSize = 36;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    bool _richText = true;
};

}  // namespace engine
