#pragma once
// Draws the interface into the 2D batch, in the interface's own draw order (root canvases by
// sort order, each hierarchy depth first). Images show their sprite tinted by their colour (a
// plain rect without one; "rounded" nine-sliced so its corners keep their radius), filled images
// show their fill, texts go through TextLayout. Canvas groups fade everything below them. A
// button, toggle or slider looks pressed (darker, slightly smaller) while the pointer holds it,
// and greyed out when it cannot be used; a toggle's own graphic gets a switch knob that sits
// right when on and left when off. A focused input field is lit; a drop-down carries an arrow at
// its right end that points down while closed and up while open.
//
// A text growing or shrinking on the screen (a label popping in, a combo count scaling away)
// passes through many font sizes in a fraction of a second: it draws from the nearest size baked,
// and bakes its own only once it has kept its scale for RestFrames frames, so no frame of an
// animation stops to bake a size it shows once.
#include <unordered_map>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/SpriteBook.h"
#include "engine/gl/TextLayout.h"
#include "engine/gl/UiBatch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine::gl {

class UiRenderer {
public:
    // Canvas units of the rounded rect's corner radius (at most half the rect's short side).
    static constexpr float RoundedRadius = 28;
    // Frames a text keeps its scale before a size it asks for and is not baked gets baked.
    static constexpr int RestFrames = 10;

    UiRenderer(UiBatch& batch, FontAtlas& font, const SpriteBook& sprites)
        : _batch(batch), _font(font), _sprites(sprites), _text(font, batch, &SpriteBook::Inline) {}
    // Adds every visible graphic of every root canvas; returns how many it drew.
    int Draw();
    // Bakes the font sizes every text of `scene` asks for, shown or not, templates too (at the
    // scale of each root canvas, which a copy of a template may be placed on), an empty text at
    // its font size, one scaled to nothing at its scale 1, so no later frame stops to bake one.
    void BakeFontSizes(const Scene& scene);

private:
    // How long a text has shown at one scale (screen pixels per unit).
    struct HeldScale {
        float pixelsPerUnit = 0;
        int frames = 0;
    };

    // What the draw of a graphic finds on its object and above it: what the graphic is, the
    // button, toggle or slider it belongs to and the pieces that change its look.
    struct Found {
        const Text* text = nullptr;
        const Image* image = nullptr;
        const Selectable* selectable = nullptr;
        const Toggle* toggle = nullptr;
        const InputField* field = nullptr;
        const Dropdown* dropdown = nullptr;
    };

    // What `graphic` finds, looked up once while the scene's tree (objects, components,
    // parents) stays as it is: the casts of the lookups cost more than the rest of a frame's
    // interface in an idle frame.
    const Found& Find(const Graphic& graphic);
    // Whether `text`, drawn now at `pixelsPerUnit`, has held that scale for RestFrames frames.
    bool AtRest(const Text& text, float pixelsPerUnit);
    void DrawImage(const Image& image, Rect r, const Mat4& toScreen, Color color);
    void DrawNineSlice(Rect r, UvRect uv, float border, const Mat4& toScreen, Color color);
    void DrawRadial(const Image& image, Rect r, UvRect uv, const Mat4& toScreen, Color color);
    void DrawKnob(bool on, Rect r, const Mat4& toScreen, float alpha);
    void DrawDropdownArrow(bool open, Rect r, const Mat4& toScreen, float alpha);

    UiBatch& _batch;
    FontAtlas& _font;
    const SpriteBook& _sprites;
    TextLayout _text;
    std::unordered_map<const Text*, HeldScale> _held;  // the texts drawn since the scene loaded
    std::unordered_map<const Graphic*, Found> _found;  // since the tree was last changed
    uint64_t _foundInTree = 0;                         // the TreeVersion _found holds for
};

}  // namespace engine::gl
