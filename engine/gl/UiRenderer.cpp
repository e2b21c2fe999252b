/*
 * Walks the interface's graphics in draw order and turns each visible one into triangles in the
 * batch, without drawing to the GL itself. For each graphic, Draw fetches the cached components
 * around it, works out tint and rect from their state, then hands over to the text layout or to
 * the image path, which picks a nine-slice, a partial fill or a plain quad. Geometry is worked out
 * in local units and put through the element's matrix last, so rotated elements work too.
 * BakeFontSizes prepares glyph sizes ahead and resets the record of how long texts have kept their
 * scale.
 */
#include "engine/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/gl/ProceduralSprites.h"
#include "engine/scene/TreeVersion.h"
#include "engine/ui/Canvas.h"

namespace engine::gl {

namespace {

// The order is lower-left, upper-left, upper-right, lower-right, as UiBatch::Quad expects; another
// order would twist the picture.
void Corners(Rect r, const Mat4& m, Vec2 (&out)[4]) {
    auto p = [&](float x, float y) { return Vec2(m.MultiplyPoint3x4({x, y, 0})); };
    out[0] = p(r.x, r.y);
    out[1] = p(r.x, r.y + r.height);
    out[2] = p(r.x + r.width, r.y + r.height);
    out[3] = p(r.x + r.width, r.y);
}

// Scales about the centre: a width of 100 at 0.95 becomes 95, with 2.5 taken off either side.
Rect Shrink(Rect r, float factor) {
    Vec2 c = r.Center();
    return {c.x - r.width * factor * 0.5f, c.y - r.height * factor * 0.5f, r.width * factor,
            r.height * factor};
}

// Cuts uv down to the part between fractions t0 and t1 along one axis, leaving the other axis
// whole.
UvRect Lerp(UvRect uv, float t0, float t1, bool horizontal) {
    if (horizontal)
        return {engine::Lerp(uv.u0, uv.u1, t0), uv.v0, engine::Lerp(uv.u0, uv.u1, t1), uv.v1};
    return {uv.u0, engine::Lerp(uv.v0, uv.v1, t0), uv.u1, engine::Lerp(uv.v0, uv.v1, t1)};
}

// The length of the transformed unit y axis, so rotation does not change the result and horizontal
// stretching does not count.
float PixelsPerUnit(const Mat4& toScreen) {
    return Vec3(toScreen.At(0, 1), toScreen.At(1, 1), toScreen.At(2, 1)).Length();
}

}  // namespace

void UiRenderer::BakeFontSizes(const Scene& scene) {
    // Held scales are keyed by Text address, which a text of a newly loaded scene may reuse, so
    // the counts start afresh.
    _held.clear();
    auto pixelsPerUnit = [](const Transform& t) { return PixelsPerUnit(t.LocalToWorld()); };
    std::vector<float> canvasScales;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        canvasScales.push_back(pixelsPerUnit(canvas->transform()));
    // Bakes the runs at their own scale and, for a text under no canvas, at each root canvas's
    // scale as well: size 40 with own scale 1 and a canvas scale of 1.5 bakes 40 and 60 pixels.
    auto bakeRuns = [&](const std::vector<RichTextRun>& runs, float own, bool onCanvas) {
        for (const RichTextRun& run : runs) {
            if (run.sprite >= 0) continue;
            // Lines take their metrics from the regular face whatever the run's weight.
            auto bake = [&](float pixels) {
                _font.Metrics(pixels, false);
                if (run.bold) _font.Metrics(pixels, true);
            };
            bake(run.size * own);
            if (!onCanvas)
                for (float scale : canvasScales) bake(run.size * own * scale);
        }
    };
    // The sizes texts show now first, then those of texts that show later: an empty one at its
    // font size, one scaled to nothing (it pops in) at its scale 1 under its parent. Baked in that
    // order, the glyphs of the first keep the places they would have without the second.
    std::vector<std::pair<const Text*, float>> later;
    for (GameObject* root : scene.RootObjects())
        for (Text* text : root->GetComponentsInChildren<Text>(true)) {
            const Transform& t = text->transform();
            float own = pixelsPerUnit(t);
            bool onCanvas = text->gameObject().GetComponentInParent<Canvas>() != nullptr;
            std::vector<RichTextRun> runs = text->Runs();
            bakeRuns(runs, own, onCanvas);
            // A text at scale zero would ask for size 0, so its parent's scale stands in, as if
            // its own scale were 1. This test comes before the empty one, and the second pass
            // handles a text that is both.
            if (own == 0 && t.Parent())
                later.push_back({text, pixelsPerUnit(*t.Parent())});
            else if (runs.empty())
                later.push_back({text, own});
        }
    for (const auto& [text, own] : later) {
        std::vector<RichTextRun> runs = text->Runs();
        // An empty text has no runs to take a size from, so a placeholder run carries its font
        // size.
        if (runs.empty()) runs.push_back({"", text->GetColor(), text->FontSize()});
        bakeRuns(runs, own, text->gameObject().GetComponentInParent<Canvas>() != nullptr);
    }
}

// The entry is filled on the first request and returned as it is afterwards. References to
// unordered_map elements survive rehashing, so the result holds until Draw clears the map.
const UiRenderer::Found& UiRenderer::Find(const Graphic& graphic) {
    auto [at, added] = _found.try_emplace(&graphic);
    Found& found = at->second;
    if (!added) return found;
    const GameObject& object = graphic.gameObject();
    found.text = dynamic_cast<const Text*>(&graphic);
    found.image = dynamic_cast<const Image*>(&graphic);
    found.selectable = object.GetComponentInParent<Selectable>();
    found.toggle = object.GetComponent<Toggle>();
    found.field = object.GetComponent<InputField>();
    found.dropdown = object.GetComponent<Dropdown>();
    return found;
}

int UiRenderer::Draw() {
    // The cached pointers lead to components that a tree change may have removed, so the cache
    // must be emptied before the first lookup of the frame.
    if (TreeVersion() != _foundInTree) {
        _found.clear();
        _foundInTree = TreeVersion();
    }
    int drawn = 0;
    ForEachGraphicInDrawOrder([&](const GraphicInDrawOrder& g) {
        const Found& found = Find(g.graphic);
        // The look of the button, toggle or slider this graphic belongs to.
        Color tint = Color::White();
        Rect rect = g.rect;
        const Selectable* selectable = found.selectable;
        // Being unusable takes precedence over being pressed, so a disabled control does not
        // shrink under the pointer.
        if (selectable && !selectable->IsInteractable()) {
            tint = {0.75f, 0.75f, 0.75f, 0.6f};
        } else if (selectable && selectable->IsPressed()) {
            tint = {0.8f, 0.8f, 0.8f, 1};
            rect = Shrink(rect, 0.95f);
        }
        tint.a *= g.groupAlpha;
        Color color = g.graphic.GetColor() * tint;
        // A graphic this faint is neither drawn nor counted, and a text skipped here does not
        // advance its held-frame count.
        if (color.a <= 0.002f) return;
        if (const Text* text = found.text) {
            std::vector<RichTextRun> runs = text->Runs();
            // The tint already holds the group alpha, so the block below is passed alpha 1;
            // passing the group alpha again would fade the text twice.
            for (RichTextRun& run : runs) run.color = run.color * tint;
            _font.AllowNewSizes(AtRest(*text, PixelsPerUnit(g.localToWorld)));
            _text.Draw({runs, text->Alignment(), rect, g.localToWorld, 1});
            // Restored straight away, so the ban on new sizes covers this one text and not later
            // users of the shared atlas.
            _font.AllowNewSizes(true);
        } else if (const Image* image = found.image) {
            const Toggle* toggle = found.toggle;
            if (toggle && !toggle->IsOn())
                color = Color::Lerp(color, Color(0.55f, 0.55f, 0.6f, color.a), 0.7f);
            const InputField* field = found.field;
            if (field && field->IsFocused()) color = Color::Lerp(color, Color::White(), 0.25f);
            DrawImage(*image, rect, g.localToWorld, color);
            if (toggle) DrawKnob(toggle->IsOn(), rect, g.localToWorld, color.a);
            if (const Dropdown* dropdown = found.dropdown)
                DrawDropdownArrow(dropdown->IsExpanded(), rect, g.localToWorld, color.a);
        }
        ++drawn;
    });
    return drawn;
}

// Counts consecutive draws at exactly the same scale. A changed scale resets the count to 0 and
// this draw makes it 1, so with RestFrames = 10 the eleventh draw is the first to return true.
bool UiRenderer::AtRest(const Text& text, float pixelsPerUnit) {
    HeldScale& held = _held[&text];
    if (held.pixelsPerUnit != pixelsPerUnit) held = {pixelsPerUnit, 0};
    return ++held.frames > RestFrames;
}

void UiRenderer::DrawImage(const Image& image, Rect r, const Mat4& toScreen, Color color) {
    UvRect uv = _sprites.Find(image.Sprite());
    // Keeping the aspect means a centred square on the shorter side: a 100 x 60 rect becomes 60 x
    // 60, moved in by 20 on the left.
    if (image.PreserveAspect() && !image.Sprite().empty()) {
        float side = std::min(r.width, r.height);
        r = {r.Center().x - side * 0.5f, r.Center().y - side * 0.5f, side, side};
    }
    // Rounded sprites are handled before the fill type is looked at, so fill settings have no
    // effect on them.
    if (SpriteBook::IsRounded(image.Sprite())) {
        // Capping the border at half of either side keeps opposite corners from overlapping: a
        // rect 40 high gets 20 rather than 28.
        float border = std::min({RoundedRadius, r.width * 0.5f, r.height * 0.5f});
        DrawNineSlice(r, uv, border, toScreen, color);
        return;
    }
    if (image.GetType() == Image::Type::Filled) {
        float fill = image.FillAmount();
        if (fill <= 0) return;
        switch (image.GetFillMethod()) {
            case Image::FillMethod::Horizontal: {
                bool fromLeft = image.GetFillOrigin() == 0;
                // The filled part as fractions of the width: 0.25 from the right gives t0 = 0.75
                // and t1 = 1.
                float t0 = fromLeft ? 0 : 1 - fill, t1 = fromLeft ? fill : 1;
                r = {r.x + r.width * t0, r.y, r.width * (t1 - t0), r.height};
                // The uv is cut by the same fractions as the rect, so the fill uncovers the sprite
                // instead of squeezing it.
                uv = Lerp(uv, t0, t1, true);
                break;
            }
            case Image::FillMethod::Vertical: {
                bool fromBottom = image.GetFillOrigin() == 0;
                float t0 = fromBottom ? 0 : 1 - fill, t1 = fromBottom ? fill : 1;
                r = {r.x, r.y + r.height * t0, r.width, r.height * (t1 - t0)};
                uv = Lerp(uv, t0, t1, false);
                break;
            }
            case Image::FillMethod::Radial360:
                DrawRadial(image, r, uv, toScreen, color);
                return;
        }
    }
    Vec2 corners[4];
    Corners(r, toScreen, corners);
    _batch.Quad(corners, uv, color, UiTexture::Sprites);
}

// Splits the rect into a 3 x 3 grid whose corner cells keep a fixed size while the middle ones
// stretch. The border is in local units on the rect, but a fixed share of the sprite's cell in the
// texture, so a smaller border shrinks the corner picture rather than cropping it.
void UiRenderer::DrawNineSlice(Rect r, UvRect uv, float border, const Mat4& toScreen, Color color) {
    float fu = (uv.u1 - uv.u0) * ProceduralSprites::RoundedBorder / ProceduralSprites::Cell;
    float fv = (uv.v1 - uv.v0) * ProceduralSprites::RoundedBorder / ProceduralSprites::Cell;
    const float xs[4] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[4] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    const float us[4] = {uv.u0, uv.u0 + fu, uv.u1 - fu, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 + fv, uv.v1 - fv, uv.v1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // When the border takes up half a side, the middle row or column has no size and is
            // left out.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Vec2 corners[4];
            Corners(cell, toScreen, corners);
            _batch.Quad(corners, {us[i], vs[j], us[i + 1], vs[j + 1]}, color, UiTexture::Sprites);
        }
}

// Draws the fill as a fan of triangles from the centre to the rect's outline, so the sprite is
// revealed by angle and not bent into a circle. Angles run anticlockwise with y up, which is why a
// clockwise fill has a negative sweep.
void UiRenderer::DrawRadial(const Image& image, Rect r, UvRect uv, const Mat4& toScreen,
                            Color color) {
    constexpr int Segments = 72;
    const float startDegrees[] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = startDegrees[std::clamp(image.GetFillOrigin(), 0, 3)] * Deg2Rad;
    float sweep = image.FillAmount() * 360 * Deg2Rad * (image.FillClockwise() ? -1.0f : 1.0f);
    Vec2 c = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The uv comes from the point's place within the rect, so the sprite stays still as the fill
    // grows.
    auto vertex = [&](Vec2 local) {
        Vec2 t{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
        Vec2 uvPoint{engine::Lerp(uv.u0, uv.u1, t.x), engine::Lerp(uv.v0, uv.v1, t.y)};
        return UiBatch::Vertex(Vec2(toScreen.MultiplyPoint3x4({local.x, local.y, 0})), uvPoint,
                               color, UiTexture::Sprites);
    };
    // Finds where a ray from the centre leaves the rect: the nearer of the vertical and horizontal
    // sides. With half sides of 50, an angle of 45 degrees gives t = 70.7, the corner. The 1e9
    // rules out the sides a ray runs parallel to, avoiding a division by almost zero.
    auto edge = [&](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    // The number of steps follows the fill, and the sweep is divided evenly among them, so the
    // last edge lands on the exact fill: 0.3 gives 22 steps for 108 degrees.
    int steps = std::max(1, static_cast<int>(std::ceil(Segments * image.FillAmount())));
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / steps,
              a1 = start + sweep * static_cast<float>(i + 1) / steps;
        _batch.Triangle(vertex(c), vertex(edge(a0)), vertex(edge(a1)));
    }
}

void UiRenderer::DrawDropdownArrow(bool open, Rect r, const Mat4& toScreen, float alpha) {
    float side = std::min(r.height * 0.3f, r.width * 0.2f);
    Vec2 c{r.x + r.width - r.height * 0.5f, r.y + r.height * 0.5f};
    float tip = open ? side * 0.5f : -side * 0.5f;  // points down while closed, up while open
    UvRect white = _sprites.Find("white");
    // The three corners share the middle of the white sprite, so the arrow is a flat colour and
    // linear filtering picks up nothing from neighbouring sprites.
    Vec2 uv{(white.u0 + white.u1) * 0.5f, (white.v0 + white.v1) * 0.5f};
    auto vertex = [&](Vec2 local) {
        return UiBatch::Vertex(Vec2(toScreen.MultiplyPoint3x4({local.x, local.y, 0})), uv,
                               Color::White().WithAlpha(alpha), UiTexture::Sprites);
    };
    // Changing the sign of tip flips the triangle and its winding, which does no harm because
    // UiBatch::Draw turns face culling off.
    _batch.Triangle(vertex({c.x - side * 0.6f, c.y - tip}), vertex({c.x + side * 0.6f, c.y - tip}),
                    vertex({c.x, c.y + tip}));
}

// The gap at the side equals the gap above and below. In a 100 x 50 rect the knob is 40 wide with
// a margin of 5, its left edge at 5 when off and 55 when on.
void UiRenderer::DrawKnob(bool on, Rect r, const Mat4& toScreen, float alpha) {
    float side = std::min(r.width, r.height) * 0.8f;
    float margin = (r.height - side) * 0.5f;
    float x = on ? r.x + r.width - margin - side : r.x + margin;
    Vec2 corners[4];
    Corners({x, r.y + margin, side, side}, toScreen, corners);
    _batch.Quad(corners, _sprites.Find("circle"), Color::White().WithAlpha(alpha),
                UiTexture::Sprites);
}

}  // namespace engine::gl
