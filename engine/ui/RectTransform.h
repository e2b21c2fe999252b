#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle. It sits on
// an object next to the object's Transform, and the Transform stays the one source of truth for
// where the element is: its local position is the pivot's place in the parent's space, and the
// anchored position is read from it (local position minus the anchor reference point) and
// written through it. So a tween of the Transform's position moves the element, and a tween of
// the anchored position moves the Transform.
//
// Layout (all in the parent's canvas units, relative to the parent's pivot):
//   anchor box = the parent rect's corners interpolated by anchorMin and anchorMax
//   size       = anchor box size + sizeDelta
//   pivot      = anchor box min + anchor box size * pivot + anchoredPosition
// Changing anchors, pivot or size keeps the anchored positions of this element and of every
// element below it, as a layout engine does; the elements then move with their anchors.
// An element whose parent has no RectTransform lays out against an empty rect at the parent's
// origin, so its size is its sizeDelta and its anchored position its local position.
#include <array>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
public:
    RectTransform() : Component(InterfaceRole::Rect) {}
    // The object's RectTransform, or null: GetComponent<RectTransform>, told by the component's
    // role instead of a cast (layouts ask up the chain of parents all the time).
    static RectTransform* Of(const GameObject& object);
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // The size in canvas units; setting it keeps the anchors and changes sizeDelta.
    Vec2 Size() const;
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorBoxSize()); }
    // The distances of the rect's lower-left and upper-right corners from those of its anchor
    // box. Setting one moves that corner only.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Anchors at the parent's corners and both offsets zero: the element fills its parent.
    void StretchToParent();

    // The rect in this element's own space: its lower-left corner relative to the pivot.
    Rect GetRect() const;
    // The same for a parent of the given size (a walk down the hierarchy knows it already).
    Rect GetRectWithin(Vec2 parentSize) const;
    // Lower left, upper left, upper right, lower right, in world space.
    std::array<Vec3, 4> WorldCorners() const;
    // Under a screen canvas world space is the screen in pixels (origin bottom left, y up), so
    // these read and hit-test the element on the screen. ScreenToLocalPoint needs an element
    // that is not scaled to zero; ContainsScreenPoint is false for such an element.
    Vec2 ScreenPosition() const;
    Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Whether `rect`, placed in the world by `localToWorld`, covers `screenPoint` on the screen.
    // A rect scaled to zero or turned edge-on covers nothing.
    static bool ContainsScreenPoint(const Mat4& localToWorld, const Rect& rect, Vec2 screenPoint);
    // The same test in two halves, for many points against one rect: the rect's corners in the
    // world (lower left, upper left, upper right, lower right), then the test on them.
    static std::array<Vec3, 4> Corners(const Mat4& localToWorld, const Rect& rect);
    static bool CornersContain(const std::array<Vec3, 4>& corners, Vec2 screenPoint);

    // Re-parents the object (null: the scene root) keeping its world pose, and keeps the
    // anchored positions of the elements below it. Transform::SetParent keeps their local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The RectTransform of the parent object, or null.
    RectTransform* ParentRect() const;

protected:
    void OnAttached() override;

private:
    Vec2 AnchorBoxSize() const;
    // Where anchoredPosition (0, 0) puts the pivot, in the parent's space.
    Vec2 AnchorReference() const;
    void WriteAnchoredPosition(Vec2 position);
    template <class F>
    void Relayout(F&& change);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
};

// The RectTransform of `object`, added when it has none.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace engine
