#pragma once
// A 2D texture from a Picture (RGBA or one-byte masks), uploaded bottom row first so that
// v = 0 is the picture's bottom edge. Linear filtering, mipmapped when asked.
#include "engine/gl/Gl.h"
#include "engine/gl/ProceduralSprites.h"

namespace engine::gl {

class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // `channels` is 4 (RGBA8) or 1 (R8).
    void Upload(const Picture& picture, int channels, bool mipmaps);
    void Bind(int unit) const;
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GLuint _texture = 0;
    int _width = 0, _height = 0;
};

}  // namespace engine::gl
