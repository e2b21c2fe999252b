/*
 * Gathers coloured, textured triangles on the CPU, sends them to the GL in one upload and draws
 * chosen ranges of them. Quads and rectangles are split into triangles as they are added, so the
 * list order is the paint order. Upload must come before Draw, and the range given to Draw must
 * index both the uploaded buffer and _triangles, because the CPU copy decides what is skipped and
 * where the texture changes.
 */
#include "engine/gl/UiBatch.h"

#include <algorithm>
#include <cstddef>

namespace engine::gl {

namespace {

// Positions arrive in pixels and map to clip space by the frame size: x = 480 in a frame 1920 wide
// becomes -0.5.
const char* VertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program per texture: a software GL (llvmpipe) runs a lookup behind a branch for every
// fragment, whether the branch is taken or not.
const char* SpritesFragment = R"(
uniform sampler2D uSprites;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uSprites, vUv) * vColor;
}
)";

// The font texture's red channel is glyph coverage and goes into alpha alone, so the edges of a
// glyph keep the vertex colour.
const char* FontFragment = R"(
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0, 1.0, 1.0, texture(uFont, vUv).r) * vColor;
}
)";

// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Compares bounding boxes, so a slanted triangle may pass without touching the box. That costs a
// little drawing but loses no pixels.
bool UiTriangle::Reaches(const PixelRect& box) const {
    const UiVertex &a = corners[0], &b = corners[1], &c = corners[2];
    return std::max({a.x, b.x, c.x}) > static_cast<float>(box.x - 1) &&
           std::min({a.x, b.x, c.x}) < static_cast<float>(box.x + box.width + 1) &&
           std::max({a.y, b.y, c.y}) > static_cast<float>(box.y - 1) &&
           std::min({a.y, b.y, c.y}) < static_cast<float>(box.y + box.height + 1);
}

UiBatch::UiBatch()
    : _sprites("ui", VertexBody, SpritesFragment), _font("ui-font", VertexBody, FontFragment) {
    // The VAO remembers which attributes are enabled; their pointers are set again in Draw, since
    // the upload's buffer may differ.
    gl::GenVertexArrays(1, &_vao);
    gl::BindVertexArray(_vao);
    for (GLuint attribute = 0; attribute < 3; ++attribute) gl::EnableVertexAttribArray(attribute);
    gl::BindVertexArray(0);
}

UiBatch::~UiBatch() {
    gl::DeleteVertexArrays(1, &_vao);
}

// glVertexAttribPointer records the buffer bound at the time of the call, so the upload must be
// bound first. Colour bytes are normalised, 255 reading as 1.0. The vertex's texture field is not
// an attribute; Draw reads it on the CPU.
void UiBatch::PointAttributesAtBoundBuffer() {
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, x)));
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, u)));
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
}

UiVertex UiBatch::Vertex(Vec2 p, Vec2 uv, Color color, UiTexture texture) {
    return {p.x,
            p.y,
            uv.x,
            uv.y,
            {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)},
            static_cast<float>(texture)};
}

void UiBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    _triangles.push_back({{a, b, c}});
}

void UiBatch::Quad(const Vec2 (&corners)[4], UvRect uv, Color color, UiTexture texture) {
    // An invisible quad adds nothing, so callers cannot assume that a call adds two triangles.
    if (color.a <= 0) return;
    UiVertex ll = Vertex(corners[0], {uv.u0, uv.v0}, color, texture);
    UiVertex ul = Vertex(corners[1], {uv.u0, uv.v1}, color, texture);
    UiVertex ur = Vertex(corners[2], {uv.u1, uv.v1}, color, texture);
    UiVertex lr = Vertex(corners[3], {uv.u1, uv.v0}, color, texture);
    Triangle(ll, ul, ur);
    Triangle(ll, ur, lr);
}

void UiBatch::Rect(Vec2 min, Vec2 max, UvRect uv, Color color, UiTexture texture) {
    const Vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    Quad(corners, uv, color, texture);
}

void UiBatch::Upload() {
    // A UiTriangle is three consecutive UiVertex values, so the array is uploaded as a plain
    // vertex stream and triangle i starts at vertex 3 * i.
    _uploaded = _vertexStream.Upload(_triangles.data(), _triangles.size() * sizeof(UiTriangle));
}

void UiBatch::Draw(int width, int height, size_t first, size_t end, const PixelRect& within) {
    auto reaches = [&](size_t i) { return _triangles[i].Reaches(within); };
    while (first < end && !reaches(first)) ++first;
    if (first >= end) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up properly in the framebuffer: 0.5
    // over an empty pixel leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The sprite program comes last so that it is still in use when its sampler is set below.
    for (Shader* shader : {&_font, &_sprites}) {
        shader->Use();
        shader->Set("uSize", Vec2(static_cast<float>(width), static_cast<float>(height)));
    }
    _sprites.Set("uSprites", 0);
    _font.Use();
    _font.Set("uFont", 1);
    const Shader* inUse = &_font;
    gl::BindVertexArray(_vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, _uploaded);
    PointAttributesAtBoundBuffer();
    // One draw per run of the triangles that reach the box on the same texture, in the order
    // they were added. A triangle that misses the box draws nothing inside the scissor, whatever
    // texture it is drawn with, so it may sit inside another texture's run.
    for (size_t start = first; start < end;) {
        float texture = _triangles[start].corners[0].texture;
        // Here start reaches the box. For sprite, miss, sprite, miss, font, the run ends with last
        // = 3 and stop = 4: nine vertices are drawn, the trailing miss is dropped and the next run
        // starts at the font triangle.
        size_t stop = start + 1, last = start + 1;  // last: past the run's last reaching one
        for (; stop < end; ++stop) {
            if (!reaches(stop)) continue;
            if (_triangles[stop].corners[0].texture != texture) break;
            last = stop + 1;
        }
        const Shader& shader = texture > 0.5f ? _font : _sprites;
        if (&shader != inUse) shader.Use(), inUse = &shader;
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 3),
                       static_cast<GLsizei>((last - start) * 3));
        start = stop;
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace engine::gl
