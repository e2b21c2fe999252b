#pragma once
// The built-in sprite atlas on the GPU and the names the interface uses for its cells. A name
// that is not a built-in sprite but contains one ("coin_icon", "StarFull") maps to it; anything
// else (and no sprite at all) draws as a plain rect of the image's colour.
#include <string>

#include "engine/gl/Texture.h"
#include "engine/gl/UiBatch.h"

namespace engine::gl {

class SpriteBook {
public:
    SpriteBook();

    // The cell of `name`; the solid white cell for unknown names.
    static UvRect Find(const std::string& name);
    // Whether `name` draws the nine-sliced rounded rect.
    static bool IsRounded(const std::string& name);
    // The cell of an inline rich-text sprite: 0 is the coin, then star, hand, butterfly, ball;
    // -1 is the solid white cell.
    static UvRect Inline(int sprite);
    static UvRect Cell(int index);
    // The solid white cell, for plain rects and bars.
    static UvRect White();
    const Texture& GetTexture() const { return _texture; }

private:
    Texture _texture;
};

}  // namespace engine::gl
