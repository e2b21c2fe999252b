#pragma once
// The part of a kept frame that has to be drawn again, found by comparing what this frame draws
// with what the last one drew. Drawing the whole frame again with a scissor round the damage
// gives, pixel for pixel, what a full redraw would: a pixel outside it is touched by the same
// draws, in the same order, with the same data as last time.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "engine/gl/Letterbox.h"

namespace engine::gl {

class FrameDamage {
public:
    // Rasterisation reaches half a pixel round a shape's outline; a pixel more keeps it safe.
    static constexpr float Margin = 2.0f;

    void Clear() { *this = FrameDamage(); }
    void AddAll() { _all = true; }
    // A box in frame pixels, origin bottom left.
    void Add(float x0, float y0, float x1, float y1) {
        _x0 = std::min(_x0, x0), _y0 = std::min(_y0, y0);
        _x1 = std::max(_x1, x1), _y1 = std::max(_y1, y1);
    }
    bool All() const { return _all; }
    bool Empty() const { return !_all && _x0 > _x1; }
    // The damaged box in whole pixels, clipped to a `width` x `height` frame.
    PixelRect Box(int width, int height) const {
        if (_all) return {0, 0, width, height};
        int x0 = std::clamp(static_cast<int>(std::floor(_x0 - Margin)), 0, width);
        int y0 = std::clamp(static_cast<int>(std::floor(_y0 - Margin)), 0, height);
        int x1 = std::clamp(static_cast<int>(std::ceil(_x1 + Margin)), 0, width);
        int y1 = std::clamp(static_cast<int>(std::ceil(_y1 + Margin)), 0, height);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

private:
    static constexpr float Far = std::numeric_limits<float>::max();
    bool _all = false;
    float _x0 = Far, _y0 = Far, _x1 = -Far, _y1 = -Far;
};

// Compares two lists of draws, each drawn in list order, and adds to `damage` the boxes of the
// draws that differ: `same(a, b)` says two draws are alike, `addBox(draw)` adds one draw's box
// (and may call AddAll when it has none). The common start and end of the lists are left out;
// of lists of one length only the draws that differ place by place count, since every other
// draw keeps its turn.
template <class T, class Same, class AddBox>
void AddChangedDraws(std::span<const T> before, std::span<const T> now, Same same, AddBox addBox) {
    size_t shorter = std::min(before.size(), now.size()), start = 0, end = 0;
    while (start < shorter && same(before[start], now[start])) ++start;
    while (end < shorter - start &&
           same(before[before.size() - 1 - end], now[now.size() - 1 - end]))
        ++end;
    bool sameLength = before.size() == now.size();
    for (size_t i = start; i < before.size() - end; ++i)
        if (!sameLength || !same(before[i], now[i])) addBox(before[i]);
    for (size_t i = start; i < now.size() - end; ++i)
        if (!sameLength || !same(before[i], now[i])) addBox(now[i]);
}

template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine::gl
