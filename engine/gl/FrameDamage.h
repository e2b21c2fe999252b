#pragma once
// The part of a kept frame that has to be drawn again, found by comparing what this frame draws
// with what the last one drew. Drawing the whole frame again with a scissor round the damage
// gives, pixel for pixel, what a full redraw would: a pixel outside it is touched by the same
// draws, in the same order, with the same data as last time. Damage in places far apart is kept
// in a few boxes, each drawn that way, so a pulse in one corner and a blink in the other do not
// redraw everything between them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "engine/gl/Letterbox.h"

namespace engine::gl {

class FrameDamage {
public:
    // Rasterisation reaches half a pixel round a shape's outline; a pixel more keeps it safe.
    static constexpr float Margin = 2.0f;
    // Damage in more places than this is drawn as fewer, larger boxes.
    static constexpr size_t MaxBoxes = 4;

    void Clear() { *this = FrameDamage(); }
    void AddAll() { _all = true; }
    // Grows the open box by a box in frame pixels, origin bottom left.
    void Add(float x0, float y0, float x1, float y1) {
        _open.x0 = std::min(_open.x0, x0), _open.y0 = std::min(_open.y0, y0);
        _open.x1 = std::max(_open.x1, x1), _open.y1 = std::max(_open.y1, y1);
    }
    // Ends the open box: what is added next may go in a box of its own. Boxes that overlap are
    // joined; past MaxBoxes, the two whose join adds least area are.
    void Close() {
        if (_open.Empty()) return;
        _boxes[_count++] = _open;
        _open = {};
        JoinOverlapping();
        while (_count > MaxBoxes) JoinCheapestPair();
    }
    bool All() const { return _all; }
    bool Empty() const { return !_all && _open.Empty() && _count == 0; }
    // All the damage as one box in whole pixels, clipped to a `width` x `height` frame.
    PixelRect Box(int width, int height) const {
        if (_all) return {0, 0, width, height};
        Area all = _open;
        for (size_t i = 0; i < _count; ++i) all = all.Join(_boxes[i]);
        return all.Pixels(width, height);
    }
    // The damage as up to MaxBoxes boxes apart (the open one closed), clipped to the frame;
    // empty boxes are left out, and no two share a pixel (the caller may draw each box over
    // what the last one drew). Each box costs a pass over every draw, so boxes that cover half
    // the box round them or more are that one box.
    std::vector<PixelRect> Boxes(int width, int height) {
        if (_all) return {{0, 0, width, height}};
        Close();
        std::vector<PixelRect> boxes;
        for (size_t i = 0; i < _count; ++i) {
            PixelRect box = _boxes[i].Pixels(width, height);
            if (box.width > 0 && box.height > 0) boxes.push_back(box);
        }
        // Rounding out to whole pixels can make boxes a margin apart share a row or column.
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < boxes.size() && !joined; ++i)
                for (size_t j = i + 1; j < boxes.size() && !joined; ++j)
                    if (Overlap(boxes[i], boxes[j])) {
                        boxes[i] = Union(boxes[i], boxes[j]);
                        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                        joined = true;
                    }
        }
        long long covered = 0;
        for (const PixelRect& box : boxes)
            covered += static_cast<long long>(box.width) * box.height;
        const PixelRect round = Box(width, height);
        if (boxes.size() > 1 && 2 * covered >= static_cast<long long>(round.width) * round.height)
            return {round};
        return boxes;
    }

private:
    static constexpr float Far = std::numeric_limits<float>::max();
    struct Area {
        float x0 = Far, y0 = Far, x1 = -Far, y1 = -Far;
        bool Empty() const { return x0 > x1; }
        Area Join(const Area& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
        // Whether the two touch once each is grown by the margin (then one box costs no more).
        bool Meets(const Area& o) const {
            return x0 <= o.x1 + 2 * Margin && o.x0 <= x1 + 2 * Margin && y0 <= o.y1 + 2 * Margin &&
                   o.y0 <= y1 + 2 * Margin;
        }
        float Size() const { return (x1 - x0 + 2 * Margin) * (y1 - y0 + 2 * Margin); }
        PixelRect Pixels(int width, int height) const {
            if (Empty()) return {};
            int px0 = std::clamp(static_cast<int>(std::floor(x0 - Margin)), 0, width);
            int py0 = std::clamp(static_cast<int>(std::floor(y0 - Margin)), 0, height);
            int px1 = std::clamp(static_cast<int>(std::ceil(x1 + Margin)), 0, width);
            int py1 = std::clamp(static_cast<int>(std::ceil(y1 + Margin)), 0, height);
            return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
        }
    };

    static bool Overlap(const PixelRect& a, const PixelRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    static PixelRect Union(const PixelRect& a, const PixelRect& b) {
        int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        int x1 = std::max(a.x + a.width, b.x + b.width),
            y1 = std::max(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void JoinAt(size_t keep, size_t gone) {
        _boxes[keep] = _boxes[keep].Join(_boxes[gone]);
        _boxes[gone] = _boxes[--_count];
    }
    // A join can reach further boxes, so it starts over until no two meet.
    void JoinOverlapping() {
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < _count && !joined; ++i)
                for (size_t j = i + 1; j < _count && !joined; ++j)
                    if (_boxes[i].Meets(_boxes[j])) JoinAt(i, j), joined = true;
        }
    }
    void JoinCheapestPair() {
        size_t bestI = 0, bestJ = 1;
        float best = Far;
        for (size_t i = 0; i < _count; ++i)
            for (size_t j = i + 1; j < _count; ++j) {
                float added =
                    _boxes[i].Join(_boxes[j]).Size() - _boxes[i].Size() - _boxes[j].Size();
                if (added < best) best = added, bestI = i, bestJ = j;
            }
        JoinAt(bestI, bestJ);
    }

    bool _all = false;
    Area _open;
    Area _boxes[MaxBoxes + 1];
    size_t _count = 0;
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
