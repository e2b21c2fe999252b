#pragma once
// Lays a text's rich runs out in its rect and adds the glyph quads to the 2D batch: words wrap at
// the rect's width (a word longer than the line stays whole), '\n' breaks a line, lines stack
// from the top by the tallest size on each, and the block is aligned inside the rect as the text
// asks. Inline sprites (<sprite=0> is the coin) sit on the baseline, as tall as the text's
// capitals plus a little. Bold uses the bold face, italic slants the glyphs, underline and
// strike-through draw bars. Glyphs are baked at the pixel size they end up on the screen.
#include <vector>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/UiBatch.h"
#include "engine/math/Matrix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::gl {

struct TextBlock {
    const std::vector<RichTextRun>& runs;
    TextAlignment alignment;
    Rect rect;             // in the element's own units
    const Mat4& toScreen;  // the element's own space to frame pixels
    float alpha;           // the canvas groups' alpha
};

// Where sprite index `sprite` of a rich text lies in the sprite atlas.
using SpriteUv = UvRect (*)(int sprite);

class TextLayout {
public:
    TextLayout(FontAtlas& font, UiBatch& batch, SpriteUv spriteUv)
        : _font(font), _batch(batch), _spriteUv(spriteUv) {}
    void Draw(const TextBlock& block);
    // The laid-out size of the runs in local units, at `pixelsPerUnit` (for tests and fitting).
    Vec2 Measure(const std::vector<RichTextRun>& runs, float wrapWidth, float pixelsPerUnit);

private:
    struct Atom;
    struct Line;
    struct Pen;
    void DrawAtom(const Atom& atom, const Pen& pen, float alpha);
    std::vector<Line> Break(const std::vector<RichTextRun>& runs, float wrapWidth,
                            float pixelsPerUnit);

    FontAtlas& _font;
    UiBatch& _batch;
    SpriteUv _spriteUv;
};

// The code points of a UTF-8 string; malformed bytes read as '?'.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine::gl
