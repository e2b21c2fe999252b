#pragma once
// The interface font (DejaVu Sans, regular and bold) baked with stb_truetype into one R8 texture
// at the pixel sizes the interface asks for. Sizes are rounded to a few steps; a step not baked
// yet is added on first use. Covers ASCII, Latin-1 and a few signs (bullet, ellipsis, euro,
// arrows, star, check mark, heart); other characters draw as '?'. Glyphs already baked keep their
// place when a size is added; only an atlas that has to grow is baked anew, all sizes at once.
// When even the largest atlas is full, or while new sizes are held back, a new size is drawn from
// the nearest one baked.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/Texture.h"

namespace engine::gl {

struct GlyphQuad {
    // Offsets from the pen in pixels, y up from the baseline; texture coordinates, v up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
};

class FontAtlas {
public:
    // Throws InputError when no font file can be read.
    FontAtlas();
    ~FontAtlas();

    // The glyph of `codepoint` at `pixelSize`, scaled from the nearest baked step.
    GlyphQuad Glyph(uint32_t codepoint, float pixelSize, bool bold);
    FontMetrics Metrics(float pixelSize, bool bold);
    // The texture with every size asked for so far (baked again when sizes were added).
    const Texture& GetTexture();
    // Counts the texture's uploads: a frame drawn before the last one used other texels.
    int Revision() const { return _revision; }
    int AtlasHeight() const { return _height; }
    int BakedSizes() const { return static_cast<int>(_baked.size()); }
    static float StepFor(float pixelSize);
    // While off, a size not baked yet is drawn from the nearest one baked instead of baked (when
    // none is baked it is baked all the same).
    void AllowNewSizes(bool allowed) { _newSizesAllowed = allowed; }

private:
    struct Baked;
    struct Font;
    Baked& Find(float step, bool bold);
    // The baked size nearest `step` (the same weight first); null when none is baked.
    Baked* Nearest(float step, bool bold);
    bool Pack(Baked& baked, bool bold);
    bool Rebuild();

    std::array<std::unique_ptr<Font>, 2> _fonts;  // regular, bold
    std::map<std::pair<float, bool>, std::unique_ptr<Baked>> _baked;
    struct Packer;
    std::unique_ptr<Packer> _packer;
    Picture _picture;
    Texture _texture;
    int _width = 1024, _height = 1024;
    bool _dirty = true;
    bool _newSizesAllowed = true;
    int _revision = 0;
};

}  // namespace engine::gl
