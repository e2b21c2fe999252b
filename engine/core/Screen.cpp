/*
 * Writes the one static set of screen values; each setter checks its arguments before it stores
 * them, so width and height change together.
 */
#include "engine/core/Screen.h"

#include "engine/core/Error.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    Check(width > 0 && height > 0, "Screen::SetSize needs both sides at least one pixel.");
    _width = width;
    _height = height;
}

void Screen::SetDpi(float dpi) {
    Check(dpi > 0, "Screen::SetDpi needs a positive density.");
    _dpi = dpi;
}

void Screen::Reset() {
    _width = DefaultWidth;
    _height = DefaultHeight;
    _dpi = DefaultDpi;
}

}  // namespace engine
