/*
 * Turns small shape functions into pixels on the CPU, without touching the GL. Each shape answers
 * a point of a square cell with a colour, or with inside or outside, which Solid turns into a
 * colour; Paint samples that answer over one cell and writes RGBA bytes. SpriteAtlas lays the
 * named sprites out in a grid, and SymbolAtlas paints the tile symbols in a row and keeps just
 * their alpha. The sprite atlas can be started on another thread and collected later through one
 * shared future. A sprite's place in the name list, its shader and its cell must agree.
 */
#include "engine/gl/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>

#include "engine/math/Vector.h"

namespace engine::gl::ProceduralSprites {

namespace {

// A shape as a colour for a point of its cell in [-1, 1]^2 (y up); alpha 0 outside.
using Shader = std::function<Color(float x, float y)>;
using Inside = std::function<bool(float x, float y)>;

// Even-odd rule: counts the edges a ray towards +x crosses, and an odd count is inside. The two y
// tests skip horizontal edges, so the division never meets a zero height, and a corner shared by
// two edges is not counted twice.
bool InPolygon(float x, float y, const std::vector<Vec2>& p) {
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

// Ten corners, 36 degrees apart, from the top counter-clockwise: k = 0 is a tip at 90 degrees, k =
// 1 a notch at 126.
std::vector<Vec2> StarPoints(float outer, float inner, float cx = 0, float cy = 0) {
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        float radius = k % 2 == 0 ? outer : inner;
        float radians = (90.0f + 36.0f * k) * Deg2Rad;
        points.push_back({cx + radius * std::cos(radians), cy + radius * std::sin(radians)});
    }
    return points;
}

// dx and dy measure how far the point lies beyond the box shrunk by the radius; only in a corner
// are both above zero, which rounds it. A radius equal to halfW gives a capsule, as for the finger
// in Hand.
bool InRoundedBox(float x, float y, float halfW, float halfH, float radius) {
    float dx = std::fmax(std::fabs(x) - (halfW - radius), 0.0f);
    float dy = std::fmax(std::fabs(y) - (halfH - radius), 0.0f);
    return std::fabs(x) <= halfW && std::fabs(y) <= halfH && dx * dx + dy * dy <= radius * radius;
}

bool Disc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Averages 4 x 4 samples per pixel where the pixel holds an edge; elsewhere its centre does.
void Paint(Picture& atlas, int cell, const Shader& shade) {
    // Cell 10 of 8 columns lands in column 2, row 1, at pixel (256, 128). The pixels must already
    // be allocated, as nothing here grows them.
    int ox = (cell % Columns) * Cell, oy = (cell / Columns) * Cell;
    // Pixel rows run down while shapes have y up, so py = 0 becomes y = 1 and py = Cell becomes y
    // = -1.
    auto sample = [&](float px, float py) { return shade(px / Cell * 2 - 1, 1 - py / Cell * 2); };
    // Clamps first, so shapes may return channels above 1 for highlights; adding 0.5 rounds to the
    // nearest byte.
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    for (int py = 0; py < Cell; ++py)
        for (int px = 0; px < Cell; ++px) {
            Color centre = sample(px + 0.5f, py + 0.5f);
            bool edge = false;
            // Compares alpha alone, so a border between two opaque colours inside a shape keeps
            // the centre's colour unblended.
            for (int corner = 0; corner < 4 && !edge; ++corner)
                edge =
                    sample(static_cast<float>(px + corner % 2), static_cast<float>(py + corner / 2))
                        .a != centre.a;
            Color c = centre;
            if (edge) {
                float r = 0, g = 0, b = 0, a = 0;
                // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel both ways; s / 4 is an integer
                // division that picks the row.
                for (int s = 0; s < 16; ++s) {
                    Color one = sample(px + (s % 4 + 0.5f) / 4, py + (s / 4 + 0.5f) / 4);
                    r += one.r * one.a, g += one.g * one.a, b += one.b * one.a, a += one.a;
                }
                // Colour is averaged by alpha, so samples outside the shape do not darken its rim.
                // With 6 of 16 opaque samples alpha is 0.375, stored as 96. When a is 0 the
                // division is skipped and the pixel becomes transparent white, as are empty pixels
                // below, so blending neighbouring texels brings in no dark fringe.
                c = a > 0 ? Color(r / a, g / a, b / a, a / 16) : Color(1, 1, 1, 0);
            } else if (c.a <= 0) {
                c = Color(1, 1, 1, 0);
            }
            uint8_t* out = &atlas.pixels[((oy + py) * atlas.width + ox + px) * 4];
            out[0] = byte(c.r), out[1] = byte(c.g), out[2] = byte(c.b), out[3] = byte(c.a);
        }
}

// The lambda holds its own copies of the test and the colour, so the shader may outlive the
// arguments.
Shader Solid(Inside inside, Color color) {
    return [inside, color](float x, float y) { return inside(x, y) ? color : Color::Clear(); };
}

// Tests run from the outside in: rim, star, then face. The upper half of the face brightens with
// y: at y = 0.6 shine is 0.09 and red reaches 1.05, which Paint clamps.
Color Coin(float x, float y) {
    float d = std::sqrt(x * x + y * y);
    if (d > 0.92f) return Color::Clear();
    if (d > 0.8f) return Color::Hex(0xc98a12);
    static const std::vector<Vec2> star = StarPoints(0.45f, 0.2f);
    if (InPolygon(x, y, star)) return Color::Hex(0xffe27a);
    float shine = 0.15f * std::fmax(0.0f, y);
    return Color(0.96f + shine, 0.73f + shine, 0.16f + shine);
}

Color Star(float x, float y) {
    static const std::vector<Vec2> outer = StarPoints(0.95f, 0.42f),
                                   inner = StarPoints(0.78f, 0.33f);
    // Adding 0.05 to y lowers the star by that much: its tip is at 0.90 and its lower points near
    // -0.82, so it sits about central in the cell.
    if (!InPolygon(x, y + 0.05f, outer)) return Color::Clear();
    if (!InPolygon(x, y + 0.05f, inner)) return Color::Hex(0xe09a10);
    return Color::Hex(0xffd23f);
}

// A hand pointing up with its index finger, the fingertip at the top of the cell (x -0.2).
Color Hand(float x, float y) {
    // The hand is a union of boxes and discs, each widened by grow. What the grown union covers
    // and the plain one does not is the outline, so no lines show where the parts overlap.
    auto shape = [](float x, float y, float grow) {
        return InRoundedBox(x + 0.2f, y - 0.47f, 0.14f + grow, 0.48f + grow, 0.14f + grow) ||
               InRoundedBox(x - 0.08f, y + 0.38f, 0.4f + grow, 0.4f + grow, 0.2f + grow) ||
               Disc(x, y, 0.07f, -0.04f, 0.13f + grow) || Disc(x, y, 0.3f, -0.06f, 0.13f + grow) ||
               InRoundedBox(x + 0.44f, y + 0.28f, 0.12f + grow, 0.24f + grow, 0.12f + grow) ||
               InRoundedBox(x - 0.08f, y + 0.86f, 0.34f + grow, 0.1f + grow, 0.04f + grow);
    };
    if (!shape(x, y, 0.06f)) return Color::Clear();
    if (!shape(x, y, 0)) return Color::Hex(0x5a3a28);
    // Chosen by height alone, so the lowest strip of the palm, which reaches down to -0.78, takes
    // the cuff's colour too.
    if (y < -0.76f) return Color::Hex(0x3a86ff);  // the cuff
    float shade = x > 0.2f && y < -0.1f ? 0.92f : 1.0f;
    return Color(1.0f * shade, 0.878f * shade, 0.753f * shade);
}

// An arrow pointing down, white on a dark rim, so an image's colour tints it.
Color Arrow(float x, float y) {
    static const std::vector<Vec2> head{{-0.62f, 0.12f}, {0.62f, 0.12f}, {0, -0.92f}};
    // The head's corners move out by more than grow because a sharp corner needs more to leave an
    // even rim along its sides. The shaft's lower end is not grown, since the head covers it. With
    // grow 0 the stored head is used, though the vector is still copied for the call.
    auto shape = [](float x, float y, float grow) {
        return (std::fabs(x) <= 0.24f + grow && y >= 0.0f && y <= 0.9f + grow) ||
               InPolygon(x, y,
                         grow > 0 ? std::vector<Vec2>{{-0.62f - 2 * grow, 0.12f + grow},
                                                      {0.62f + 2 * grow, 0.12f + grow},
                                                      {0, -0.92f - 1.5f * grow}}
                                  : head);
    };
    if (!shape(x, y, 0.07f)) return Color::Clear();
    return shape(x, y, 0) ? Color::White() : Color::Hex(0x5a3a28);
}

// Two arrows chasing each other round a circle: the board's half-turn.
bool Rotate(float x, float y) {
    float d = std::sqrt(x * x + y * y);
    float angle = std::atan2(y, x) / Deg2Rad;
    // atan2 gives -180 to 180, but the second arc runs from 220 to 350: -90 must become 270 to
    // fall in it.
    if (angle < 0) angle += 360;
    auto inArc = [&](float from, float to) {
        return d >= 0.44f && d <= 0.68f && angle >= from && angle <= to;
    };
    // The base spans radii 0.26 to 0.86, wider than the band of 0.44 to 0.68, and the apex lies at
    // a smaller angle, so both arrows point clockwise. The second is the first turned by 180
    // degrees.
    auto head = [&](float at, float apexAt) {
        auto p = [](float degrees, float r) {
            return Vec2{r * std::cos(degrees * Deg2Rad), r * std::sin(degrees * Deg2Rad)};
        };
        return InPolygon(x, y, {p(at, 0.26f), p(at, 0.86f), p(apexAt, 0.56f)});
    };
    return inArc(40, 170) || inArc(220, 350) || head(40, 8) || head(220, 188);
}

// Folding x with fabs draws both wings from one half. The body is tested first and so lies over
// the wings; where the wings overlap, the upper one's colour wins.
Color Butterfly(float x, float y) {
    float ax = std::fabs(x);
    if (ax < 0.07f && std::fabs(y) < 0.6f) return Color::Hex(0x3a2a40);
    bool upper = Disc(ax, y, 0.45f, 0.3f, 0.42f), lower = Disc(ax, y, 0.35f, -0.35f, 0.3f);
    if (!upper && !lower) return Color::Clear();
    bool spot = Disc(ax, y, 0.5f, 0.35f, 0.14f) || Disc(ax, y, 0.38f, -0.38f, 0.1f);
    return spot ? Color::Hex(0xffe9a8) : (upper ? Color::Hex(0x9b59d0) : Color::Hex(0xd770c8));
}

Color Ball(float x, float y) {
    float d2 = x * x + y * y;
    if (d2 > 0.9f * 0.9f) return Color::Clear();
    // The root is the height of a sphere over the point, giving light 1 in the middle and 0.5 at
    // the rim. fmax keeps rounding at the rim from putting a negative number under the root.
    float light = std::sqrt(std::fmax(0.0f, 1 - d2 / 0.81f)) * 0.5f + 0.5f;
    float spot = std::exp(-((x + 0.3f) * (x + 0.3f) + (y - 0.35f) * (y - 0.35f)) * 12) * 0.4f;
    return Color(light + spot, light + spot, light + spot);
}

Color Glow(float x, float y) {
    float d = std::sqrt(x * x + y * y);
    // Alpha falls as (1 - d) squared, 0.25 at half the radius. The clamp must come before the
    // squaring: in the corners d is about 1.41, and the square of a negative would glow again.
    return Color::White().WithAlpha(std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f));
}

bool Check(float x, float y) {
    auto segment = [](float x, float y, Vec2 a, Vec2 b, float width) {
        Vec2 ab = b - a, ap = Vec2{x, y} - a;
        // t is the nearest point along the stroke, clamped to its ends, which makes them round and
        // joins the two strokes smoothly at their shared point. a and b must differ, or this
        // divides zero by zero.
        float t = std::clamp(Vec2::Dot(ap, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
        return Vec2::Distance(Vec2{x, y}, a + ab * t) <= width;
    };
    return segment(x, y, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.14f) ||
           segment(x, y, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.14f);
}

// The cases follow SymbolName's order. SpriteAtlas uses some of them by number as well, so
// renumbering changes sprites too.
Inside SymbolShape(int symbol) {
    switch (symbol) {
        case 0:
            return [](float x, float y) { return Disc(x, y, 0, 0, 0.55f); };
        case 1:
            return [triangle = std::vector<Vec2>{{0, 0.62f}, {0.6f, -0.45f}, {-0.6f, -0.45f}}](
                       float x, float y) { return InPolygon(x, y, triangle); };
        case 2:
            return [](float x, float y) { return std::fabs(x) <= 0.45f && std::fabs(y) <= 0.45f; };
        case 3:
            return [](float x, float y) { return std::fabs(x) + std::fabs(y) <= 0.62f; };
        case 4:
            return [star = StarPoints(0.66f, 0.28f, 0, -0.04f)](float x, float y) {
                return InPolygon(x, y, star);
            };
        case 5:
            return [](float x, float y) {
                return (std::fabs(x) <= 0.17f && std::fabs(y) <= 0.58f) ||
                       (std::fabs(y) <= 0.17f && std::fabs(x) <= 0.58f);
            };
        case 6:
            return [](float x, float y) {
                float d = std::sqrt(x * x + y * y);
                return d <= 0.58f && d >= 0.32f;
            };
        default:  // a bar across
            return [](float x, float y) { return std::fabs(x) <= 0.6f && std::fabs(y) <= 0.2f; };
    }
}

// A pointy-top hexagon filling the cell.
bool Hexagon(float x, float y) {
    float ax = std::fabs(x), ay = std::fabs(y);
    // 0.866 is cos 30 and 0.57735 tan 30. At the side, ax = 0.823, ay may reach 0.475, half the
    // radius, which makes the hexagon regular.
    return ax <= 0.866f * 0.95f && ay + ax * 0.57735f <= 0.95f;
}

// The any-colour task: a hexagon split into wedges of the palette's first colours.
Color AnyColour(float x, float y) {
    if (!Hexagon(x, y)) return Color::Clear();
    static const Color wedges[] = {Color::Hex(0xE69F00), Color::Hex(0x56B4E9),
                                   Color::Hex(0x009E73), Color::Hex(0xF0E442),
                                   Color::Hex(0x0072B2), Color::Hex(0xD55E00)};
    float angle = std::atan2(y, x) + 3.14159265f;
    // Wedges start at the -x axis and run counter-clockwise; a point just above the +x axis is in
    // wedge 3. An angle of exactly pi gives 6, which the remainder brings back to 0.
    int wedge = static_cast<int>(angle / (2 * 3.14159265f) * 6) % 6;
    return wedges[wedge];
}

}  // namespace

const std::vector<std::string>& SpriteNames() {
    // Names are also found inside longer ones ("task-ball", "symbol-ring"); "white" stays last.
    static const std::vector<std::string> names{
        "coin",    "star",  "hand",     "butterfly", "ball",  "circle",   "rounded",
        "glow",    "check", "confetti", "hex",       "any",   "triangle", "square",
        "diamond", "cross", "ring",     "bar",       "arrow", "rotate",   "white"};
    return names;
}

Picture SpriteAtlas() {
    const auto& names = SpriteNames();
    // Rounds up: 21 names in 8 columns need 3 rows, and the cells left over stay transparent.
    int rows = static_cast<int>((names.size() + Columns - 1) / Columns);
    Picture atlas{Columns * Cell, rows * Cell, {}};
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    // A cell is 2 units across, so 48 of 128 pixels become a radius of 0.75.
    const float roundedRadius = 2.0f * RoundedBorder / Cell;
    // One shader per name, in SpriteNames' order. The loop below counts names, so a name added
    // without its shader would read past this array.
    const Shader shaders[] = {
        Coin,
        Star,
        Hand,
        Butterfly,
        Ball,
        Solid([](float x, float y) { return x * x + y * y <= 0.98f; }, Color::White()),
        Solid([=](float x, float y) { return InRoundedBox(x, y, 1, 1, roundedRadius); },
              Color::White()),
        Glow,
        Solid(Check, Color::White()),
        Solid([](float x, float y) { return std::fabs(x) <= 0.5f && std::fabs(y) <= 0.9f; },
              Color::White()),
        Solid(Hexagon, Color::White()),
        AnyColour,
        Solid(SymbolShape(1), Color::White()),
        Solid(SymbolShape(2), Color::White()),
        Solid(SymbolShape(3), Color::White()),
        Solid(SymbolShape(5), Color::White()),
        Solid(SymbolShape(6), Color::White()),
        Solid(SymbolShape(7), Color::White()),
        Arrow,
        Solid(Rotate, Color::White()),
        [](float, float) { return Color::White(); },
    };
    for (size_t i = 0; i < names.size(); ++i) Paint(atlas, static_cast<int>(i), shaders[i]);
    return atlas;
}

namespace {
// Valid only between a start and its take. No lock guards it, so both functions below belong on
// one thread.
std::future<Picture> spriteAtlasAhead;
}

void DrawSpriteAtlasAhead() {
    // A second call while one atlas is pending does nothing; after a take, it starts a new
    // drawing.
    if (!spriteAtlasAhead.valid()) spriteAtlasAhead = std::async(std::launch::async, SpriteAtlas);
}

Picture TakeSpriteAtlas() {
    // get() waits for the thread, rethrows what it threw, and leaves the future invalid, so a
    // further call draws the atlas on the calling thread.
    return spriteAtlasAhead.valid() ? spriteAtlasAhead.get() : SpriteAtlas();
}

Picture SymbolAtlas() {
    Picture rgba{SymbolCount * Cell, Cell, {}};
    rgba.pixels.assign(static_cast<size_t>(rgba.width) * rgba.height * 4, 0);
    // Paint wraps after Columns cells, so the single row holds only while SymbolCount is no more
    // than Columns; both are 8.
    for (int s = 0; s < SymbolCount; ++s) Paint(rgba, s, Solid(SymbolShape(s), Color::White()));
    Picture mask{rgba.width, rgba.height, {}};
    mask.pixels.resize(static_cast<size_t>(mask.width) * mask.height);
    // Byte 3 of each RGBA pixel is alpha, which Paint has already smoothed at the edges.
    for (size_t i = 0; i < mask.pixels.size(); ++i) mask.pixels[i] = rgba.pixels[i * 4 + 3];
    return mask;
}

const char* SymbolName(int symbol) {
    static const char* names[] = {"circle", "triangle", "square", "diamond",
                                  "star",   "cross",    "ring",   "bar"};
    // Out-of-range numbers give "none" here, whereas SymbolShape draws them as the bar.
    return symbol >= 0 && symbol < SymbolCount ? names[symbol] : "none";
}

}  // namespace engine::gl::ProceduralSprites
