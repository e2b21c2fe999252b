/*
 * Works out world poses from local ones up the chain of parents, and keeps the tree of parents and
 * children. World setters convert into the parent's space and store only local values; each store
 * marks the matrices here and below stale, and the next read rebuilds what it needs, parents
 * first. A stale transform must have no fresh descendant, since marking stops at the first stale
 * one, so a change of parent has to mark as well.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <utility>

#include "engine/core/Error.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TreeVersion.h"

namespace engine {

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
    return _parent ? Vec3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q : q);
}

const Mat4& Transform::LocalToWorld() const {
    if (_worldDirty) {
        Mat4 local = Mat4::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _worldDirty = false;
        // Counting starts at 1, which leaves 0 for WorldStamp to mean stale.
        _worldStamp = ++_lastWorldStamp;
    }
    return _localToWorld;
}

const Mat4& Transform::WorldToLocal() const {
    if (_inverseDirty || _worldDirty) {
        _worldToLocal = LocalToWorld().Inverse();
        _inverseDirty = false;
    }
    return _worldToLocal;
}

bool Transform::Watch(void* watcher) const {
    if (_watcher && _watcher != watcher) return false;
    // With the parent's matrix current (and so every one above it), every change above walks
    // down to this transform, and a change here marks it, stale or not. Its own matrix can stay
    // stale: a sleeping body's is often never read again.
    if (_parent) _parent->LocalToWorld();
    _watcher = watcher;
    return true;
}

void Transform::TellWatcher() const {
    // The slot is emptied before the call, so a callback that watches again keeps its new
    // registration.
    if (void* watcher = std::exchange(_watcher, nullptr); WatchedChanged) WatchedChanged(watcher);
}

void Transform::MarkChildrenDirty() {
    for (Transform* child : _children) child->MarkWorldDirty();
}

void Transform::Translate(Vec3 offset, Space space) {
    // Only the rotation is applied, so an offset of length 1 moves one world unit whatever the
    // object's scale.
    if (space == Space::Self) offset = TransformDirection(offset);
    SetPosition(Position() + offset);
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat turn = Quat::AngleAxis(degrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 forward = worldPoint - Position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(forward, worldUp));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        if (parent) SetAsLastSibling();
        return;
    }
    Check(!parent || !parent->IsChildOf(*this),
          "an object cannot become a child of its descendant");
    // Read before the detach, while the old parent still counts.
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();
    const bool wasActive = _gameObject.ActiveInHierarchy();
    NoteOrderChange();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // DetachFromParent marks nothing when there was no parent, so a former root gets its mark
    // here; without it a kept matrix would ignore the new parent.
    MarkWorldDirty();
    _gameObject.InvalidateActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scaled 2 gives a local 3; on an axis where the
        // parent's scale is nearly 0 the world value is used undivided.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Moving under an inactive parent switches the object off, and back under an active one on.
    if (_gameObject.ActiveInHierarchy() != wasActive &&
        (_gameObject.IsDestroying() || _gameObject.PropagateActivation(!wasActive)))
        GameObject::NoteHierarchyChange();
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    std::erase(_parent->_children, this);
    _parent = nullptr;
    MarkWorldDirty();
    _gameObject.InvalidateActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    Check(index >= 0 && index < ChildCount(), "child index outside the transform's children");
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const int was = GetSiblingIndex();
    std::erase(siblings, this);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C, and
    // anything above 2 ends up last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    if (index != was) NoteOrderChange();
}

void Transform::SetAsLastSibling() {
    // Far above any real child count; SetSiblingIndex clamps it to the end.
    SetSiblingIndex(static_cast<int>(1u << 30));
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : _children)
        if (child->gameObject().Name() == childName) return child;
    return nullptr;
}

}  // namespace engine
