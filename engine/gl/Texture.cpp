#include "engine/gl/Texture.h"

#include <cstring>
#include <vector>

namespace engine::gl {

Texture::~Texture() {
    if (_texture) gl::DeleteTextures(1, &_texture);
}

void Texture::Upload(const Picture& picture, int channels, bool mipmaps) {
    if (!_texture) gl::GenTextures(1, &_texture);
    _width = picture.width;
    _height = picture.height;
    size_t row = static_cast<size_t>(_width) * channels;
    std::vector<uint8_t> flipped(picture.pixels.size());
    for (int y = 0; y < _height; ++y)
        std::memcpy(&flipped[y * row], &picture.pixels[(_height - 1 - y) * row], row);
    gl::BindTexture(GL_TEXTURE_2D, _texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = channels == 4 ? GL_RGBA : GL_RED;
    GLint internal = channels == 4 ? GL_RGBA8 : GL_R8;
    gl::TexImage2D(GL_TEXTURE_2D, 0, internal, _width, _height, 0, format, GL_UNSIGNED_BYTE,
                   flipped.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Bind(int unit) const {
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    gl::BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace engine::gl
