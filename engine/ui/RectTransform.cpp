/*
 * Derives an element's size and place from its parent's size, its anchors, pivot and sizeDelta,
 * and stores the place only in the Transform. Sizes are computed on demand by walking up the
 * parents; nothing is cached. Since an anchored position is the local position minus a reference
 * point that moves with the layout, the layout setters go through Relayout, which saves those
 * positions for the subtree and writes them back after the change. Hit tests work on the four
 * corners in world space.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return Vec2::Scale(a, b);
}

// Every RectTransform at or below `object`, inactive ones too, with its anchored position.
void SaveAnchoredPositions(GameObject& object, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    // An object without a RectTransform adds no entry, but the walk still goes on to its children.
    if (auto* rect = RectTransform::Of(object)) out.emplace_back(rect, rect->AnchoredPosition());
    for (Transform* child : object.transform().Children())
        SaveAnchoredPositions(child->gameObject(), out);
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) {
    for (const auto& component : object.Components())
        if (component->Role() == InterfaceRole::Rect && !component->IsDestroying())
            return static_cast<RectTransform*>(component.get());
    return nullptr;
}

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rect = RectTransform::Of(object)) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::OnAttached() {
    Check(gameObject().GetComponents<RectTransform>().size() == 1,
          "an object has at most one RectTransform");
}

// Sizes and anchor references depend only on anchors, pivots and sizes up the chain, never on
// positions, so the saved anchored positions can be written back in any order.
template <class F>
void RectTransform::Relayout(F&& change) {
    // The positions must be read before the change, while the old reference points still hold.
    // With a parent 200 wide and pivot 0.5, moving both anchors from 0.5 to 1 moves the reference
    // from 0 to 100, so an anchored x of 10 takes the local x from 10 to 110.
    std::vector<std::pair<RectTransform*, Vec2>> saved;
    SaveAnchoredPositions(gameObject(), saved);
    change();
    for (auto& [rect, position] : saved) rect->WriteAnchoredPosition(position);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    Relayout([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Relayout([&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    // Both anchors change inside one Relayout, so the subtree is walked once.
    Relayout([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
    });
}

void RectTransform::SetPivot(Vec2 pivot) {
    Relayout([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Relayout([&] { _sizeDelta = sizeDelta; });
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().Parent();
    return parent ? Of(parent->gameObject()) : nullptr;
}

Vec2 RectTransform::AnchorBoxSize() const {
    RectTransform* parent = ParentRect();
    // Equal anchors give an empty box, so the size is sizeDelta alone. Anchors 0.25 and 0.75 in a
    // parent 200 wide give 100, and a sizeDelta of -20 makes the width 80.
    return parent ? Mul(parent->Size(), _anchorMax - _anchorMin) : Vec2{};
}

Vec2 RectTransform::Size() const {
    return AnchorBoxSize() + _sizeDelta;
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return {};
    Vec2 parentSize = parent->Size();
    // Local positions count from the parent's pivot, so its lower-left corner lies at minus pivot
    // times size. For width 200, parent pivot 0.5, anchors 0 to 1 and own pivot 0.25, the
    // reference is -100 + 50 = -50.
    Vec2 parentMin = -Mul(parent->_pivot, parentSize);
    return parentMin + Mul(parentSize, _anchorMin + Mul(_anchorMax - _anchorMin, _pivot));
}

Vec2 RectTransform::AnchoredPosition() const {
    return Vec2(transform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    WriteAnchoredPosition(position);
}

void RectTransform::WriteAnchoredPosition(Vec2 position) {
    Vec2 local = AnchorReference() + position;
    // Layout is flat; the depth set on the Transform is kept.
    transform().SetLocalPosition({local.x, local.y, transform().LocalPosition().z});
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Mul(_sizeDelta, _pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(_sizeDelta, Vec2{1, 1} - _pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - OffsetMin();
    // Moving the lower-left corner by the change shifts the pivot by the share (1 - pivot) of it,
    // which holds the opposite corner still. With pivot 0.5, sizeDelta 100 and position 0, setting
    // -30 is a change of 20: position 10, sizeDelta 80, corners at -30 and still 50.
    Vec2 position = AnchoredPosition() + Mul(change, Vec2{1, 1} - _pivot);
    SetSizeDelta(_sizeDelta - change);
    WriteAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - OffsetMax();
    // The mirror case: the lower-left corner stays, so the pivot moves by its own share of the
    // change.
    Vec2 position = AnchoredPosition() + Mul(change, _pivot);
    SetSizeDelta(_sizeDelta + change);
    WriteAnchoredPosition(position);
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    WriteAnchoredPosition({0, 0});
}

Rect RectTransform::GetRect() const {
    RectTransform* parent = ParentRect();
    return GetRectWithin(parent ? parent->Size() : Vec2{});
}

Rect RectTransform::GetRectWithin(Vec2 parentSize) const {
    // The same sum as Size(), but with the parent's size passed in, which spares the walk up the
    // hierarchy.
    Vec2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    Vec2 min = -Mul(_pivot, size);
    return {min.x, min.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    return Corners(transform().LocalToWorld(), GetRect());
}

Vec2 RectTransform::ScreenPosition() const {
    return Vec2(transform().Position());
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
    return Vec2(transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return ContainsScreenPoint(transform().LocalToWorld(), GetRect(), screenPoint);
}

// Tested on the corners as they land on the screen, so an element scaled to zero or turned
// edge-on covers nothing (inverting its transform would not be possible).
bool RectTransform::ContainsScreenPoint(const Mat4& localToWorld, const Rect& rect,
                                        Vec2 screenPoint) {
    return CornersContain(Corners(localToWorld, rect), screenPoint);
}

std::array<Vec3, 4> RectTransform::Corners(const Mat4& toWorld, const Rect& r) {
    return {toWorld.MultiplyPoint3x4({r.x, r.y, 0}),
            toWorld.MultiplyPoint3x4({r.x, r.y + r.height, 0}),
            toWorld.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}),
            toWorld.MultiplyPoint3x4({r.x + r.width, r.y, 0})};
}

bool RectTransform::CornersContain(const std::array<Vec3, 4>& corners, Vec2 screenPoint) {
    auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    Vec2 c0(corners[0]), c1(corners[1]), c2(corners[2]);
    // The cross product of two edges is the area they span. Without this test a rect collapsed to
    // a point would give zero for every side below and so contain every point.
    if (std::fabs(cross(c1 - c0, c2 - c0)) < 1e-6f) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a(corners[i]), b(corners[(i + 1) % 4]);
        // The sign tells which side of the edge the point is on. Inside a convex shape the signs
        // never mix, and accepting either sign lets mirrored elements be hit too; points within
        // the small tolerance of an edge count as inside. For a 10 by 10 square at the origin, (5,
        // 5) gives -50 on each edge, while (15, 5) gives -150 on the left one and 50 on the right.
        float side = cross(b - a, screenPoint - a);
        anyPositive |= side > 1e-4f;
        anyNegative |= side < -1e-4f;
    }
    return !(anyPositive && anyNegative);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    std::vector<std::pair<RectTransform*, Vec2>> saved;
    // Only the elements below are saved: this one's own place follows from worldPositionStays,
    // while a new parent may change its size and with it its children's reference points.
    for (Transform* child : transform().Children())
        SaveAnchoredPositions(child->gameObject(), saved);
    transform().SetParent(parent, worldPositionStays);
    for (auto& [rect, position] : saved) rect->WriteAnchoredPosition(position);
}

}  // namespace engine
