/*
 * Fits the portrait picture into the drawable and maps window points into it. Fit raises each size
 * to at least 1, which keeps the divisions in WindowToContent off zero.
 */
#include "engine/gl/Letterbox.h"

#include <algorithm>

namespace engine::gl {

// For a 1920 x 1080 drawable the width becomes (1080 * 9 + 8) / 16 = 608, the half divisor
// rounding to nearest, and the left bar is (1920 - 608) / 2 = 656.
Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    Letterbox box{std::max(windowWidth, 1),
                  std::max(windowHeight, 1),
                  std::max(drawableWidth, 1),
                  std::max(drawableHeight, 1),
                  {}};
    int w = box.drawableWidth, h = box.drawableHeight;
    // Wider than 9:16: bars left and right; otherwise bars above and below.
    if (static_cast<long long>(w) * PortraitHeight > static_cast<long long>(h) * PortraitWidth)
        w = std::max(1, (h * PortraitWidth + PortraitHeight / 2) / PortraitHeight);
    else
        h = std::max(1, (w * PortraitHeight + PortraitWidth / 2) / PortraitWidth);
    box.content = {(box.drawableWidth - w) / 2, (box.drawableHeight - h) / 2, w, h};
    return box;
}

Vec2 Letterbox::WindowToContent(float windowX, float windowY) const {
    float px = windowX * static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    float py = windowY * static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    // Flips y before taking off the bar, as content.y counts from the bottom.
    float fromBottom = static_cast<float>(drawableHeight) - py;
    return {px - static_cast<float>(content.x), fromBottom - static_cast<float>(content.y)};
}

}  // namespace engine::gl
