#pragma once
// Two-dimensional quads and fans in frame pixels (origin at the bottom left, y up), textured from
// the sprite atlas or the font atlas, tinted per vertex, drawn in the order they were added with
// blending on and depth off. The interface and the particles go through it; both textures are
// bound at once and each vertex names its own, so a flush is one upload and one draw call per
// run of vertices on the same texture.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gl/Letterbox.h"
#include "engine/gl/Shader.h"
#include "engine/gl/StreamBuffer.h"
#include "engine/math/Matrix.h"

namespace engine::gl {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

enum class UiTexture : uint8_t { Sprites = 0, Font = 1 };

struct UiVertex {
    float x, y, u, v;
    uint8_t rgba[4];
    float texture;  // 0 sprites, 1 font: which texture its run draws from
};

struct UiTriangle {
    UiVertex corners[3];
    // Whether it may cover a pixel of `box` (its bounds reach into it, with a pixel to spare).
    bool Reaches(const PixelRect& box) const;
};

class UiBatch {
public:
    UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    ~UiBatch();

    // A quad with corners lower-left, upper-left, upper-right, lower-right (any shape: the
    // corners may come from a rotated element).
    void Quad(const Vec2 (&corners)[4], UvRect uv, Color color, UiTexture texture);
    // An axis-aligned quad.
    void Rect(Vec2 min, Vec2 max, UvRect uv, Color color, UiTexture texture);
    // One triangle.
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    static UiVertex Vertex(Vec2 p, Vec2 uv, Color color, UiTexture texture);

    size_t VertexCount() const { return _triangles.size() * 3; }
    // Everything added since the last Clear, in the order it is drawn.
    const std::vector<UiTriangle>& Triangles() const { return _triangles; }
    // Sends everything added to the GL, for Draw.
    void Upload();
    // Draws triangles [first, end) of the upload into the bound framebuffer of `width` x
    // `height` pixels; the sprite atlas goes on texture unit 0 and the font on unit 1. With the
    // scissor round `within`, the triangles that cannot reach into it are left out, and a run
    // between them draws as one with its neighbours of the same texture: in a software GL each
    // draw call costs far more than its few triangles.
    void Draw(int width, int height, size_t first, size_t end, const PixelRect& within);
    // Forgets what was added; what was uploaded stays drawable until the next upload.
    void Clear() { _triangles.clear(); }
    // Forgets what was added after the first `count` triangles.
    void Truncate(size_t count) { _triangles.resize(std::min(count, _triangles.size())); }

private:
    // The vertex layout, read from the buffer bound to GL_ARRAY_BUFFER (the VAO must be bound).
    static void PointAttributesAtBoundBuffer();

    std::vector<UiTriangle> _triangles;
    Shader _sprites, _font;  // the programs of runs on each texture
    GLuint _vao = 0;
    GLuint _uploaded = 0;  // the buffer of the last upload
    StreamBuffer _vertexStream{1};
};

}  // namespace engine::gl
