#pragma once
// Where the 9:16 picture sits in the window. The game always draws a portrait frame; a window of
// another shape shows it centred with black bars. Window points (SDL's mouse and window sizes)
// and drawable pixels differ on high-density displays; the frame is in drawable pixels.
#include "engine/math/Vector.h"

namespace engine::gl {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner, y up
    bool operator==(const PixelRect&) const = default;
};

struct Letterbox {
    int windowWidth = 1, windowHeight = 1;      // in window points
    int drawableWidth = 1, drawableHeight = 1;  // in pixels
    PixelRect content;                          // the picture inside the drawable, in pixels

    // The largest 9:16 rect centred in the drawable (at least one pixel each way).
    static Letterbox Fit(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // A point in window points (top-left origin, y down) as a point of the picture in pixels
    // (bottom-left origin, y up). Points in the bars lie outside [0, content size).
    Vec2 WindowToContent(float windowX, float windowY) const;
};

inline constexpr int PortraitWidth = 9, PortraitHeight = 16;

}  // namespace engine::gl
