#include "engine/gl/Texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::gl {

Texture::~Texture() {
    if (_texture) gl::DeleteTextures(1, &_texture);
}

namespace {

// The next smaller mipmap level of `level` (`width` x `height`, `channels` bytes a pixel): each
// pixel the rounded mean of the 2 x 2 pixels under it (the last row or column repeated where a
// side is odd).
std::vector<uint8_t> HalfLevel(const std::vector<uint8_t>& level, int width, int height,
                               int channels, int& halfWidth, int& halfHeight) {
    halfWidth = std::max(1, width / 2);
    halfHeight = std::max(1, height / 2);
    std::vector<uint8_t> half(static_cast<size_t>(halfWidth) * halfHeight * channels);
    auto at = [&](int x, int y, int c) {
        return level[(static_cast<size_t>(std::min(y, height - 1)) * width +
                      std::min(x, width - 1)) *
                         channels +
                     c];
    };
    for (int y = 0; y < halfHeight; ++y)
        for (int x = 0; x < halfWidth; ++x)
            for (int c = 0; c < channels; ++c) {
                int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                          at(2 * x + 1, 2 * y + 1, c);
                half[(static_cast<size_t>(y) * halfWidth + x) * channels + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    return half;
}

}  // namespace

// Mipmaps are made here rather than by glGenerateMipmap: a software GL builds and compiles a
// drawing pipeline for that at start-up, which costs far more than the averaging itself, and the
// levels come out the same on every driver. Without mipmaps the picture goes up a band of rows at
// a time, turned over in a small buffer, so a large atlas is never held twice on the CPU.
void Texture::Upload(const Picture& picture, int channels, bool mipmaps) {
    if (!_texture) gl::GenTextures(1, &_texture);
    _width = picture.width;
    _height = picture.height;
    size_t row = static_cast<size_t>(_width) * channels;
    gl::BindTexture(GL_TEXTURE_2D, _texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = channels == 4 ? GL_RGBA : GL_RED;
    GLint internal = channels == 4 ? GL_RGBA8 : GL_R8;
    if (!mipmaps) {
        constexpr size_t BandBytes = 64 * 1024;
        const int bandRows =
            static_cast<int>(std::max<size_t>(1, BandBytes / std::max<size_t>(row, 1)));
        gl::TexImage2D(GL_TEXTURE_2D, 0, internal, _width, _height, 0, format, GL_UNSIGNED_BYTE,
                       nullptr);
        std::vector<uint8_t> band(static_cast<size_t>(std::min(bandRows, _height)) * row);
        // Band rows [y0, y0 + rows) of the texture, bottom first, are picture rows from the
        // bottom up.
        for (int y0 = 0; y0 < _height; y0 += bandRows) {
            const int rows = std::min(bandRows, _height - y0);
            for (int y = 0; y < rows; ++y)
                std::memcpy(&band[y * row], &picture.pixels[(_height - 1 - y0 - y) * row], row);
            gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, _width, rows, format, GL_UNSIGNED_BYTE,
                              band.data());
        }
    } else {
        std::vector<uint8_t> flipped(picture.pixels.size());
        for (int y = 0; y < _height; ++y)
            std::memcpy(&flipped[y * row], &picture.pixels[(_height - 1 - y) * row], row);
        gl::TexImage2D(GL_TEXTURE_2D, 0, internal, _width, _height, 0, format, GL_UNSIGNED_BYTE,
                       flipped.data());
        for (int level = 1, w = _width, h = _height; w > 1 || h > 1; ++level) {
            int halfWidth = 0, halfHeight = 0;
            flipped = HalfLevel(flipped, w, h, channels, halfWidth, halfHeight);
            w = halfWidth, h = halfHeight;
            gl::TexImage2D(GL_TEXTURE_2D, level, internal, w, h, 0, format, GL_UNSIGNED_BYTE,
                           flipped.data());
        }
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::Bind(int unit) const {
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    gl::BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace engine::gl
