#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy of
// objects. World values are derived from the chain of parents on every read, so they are
// never stale. Children keep the order in which they were attached unless it is changed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _gameObject; }

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        MarkWorldDirty();
    }
    void SetLocalRotation(Quat q) {
        _localRotation = q.Normalized();
        MarkWorldDirty();
    }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        MarkWorldDirty();
    }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    // The world scale, ignoring any skew a rotated parent may add.
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    // Kept until this transform or one above it changes.
    const Mat4& LocalToWorld() const;
    // A number that is new each time the world matrix is worked out, and 0 while the kept one
    // is stale: the same non-zero number twice means the same matrix.
    uint64_t WorldStamp() const { return _worldDirty ? 0 : _worldStamp; }
    // One watcher at a time is told, once, when this transform or one above it next changes
    // (its world matrix goes stale, or is marked again while stale), through WatchedChanged:
    // the physics step lets bodies at rest sleep until then. False when another watcher has
    // the transform.
    bool Watch(void* watcher) const;
    void Unwatch(const void* watcher) const {
        if (_watcher == watcher) _watcher = nullptr;
    }
    bool Watches(const void* watcher) const { return _watcher == watcher; }
    static inline void (*WatchedChanged)(void* watcher) = nullptr;
    const Mat4& WorldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
    // Directions rotate only; vectors rotate and scale.
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
    Vec3 TransformVector(Vec3 v) const { return LocalToWorld().MultiplyVector(v); }

    void Translate(Vec3 offset, Space space = Space::Self);
    // Turns by `degrees` about `axis`, given in world space or in this object's own space.
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

    Transform* Parent() const { return _parent; }
    Transform* Root();
    // Attaches to `parent` (null: the scene root) as its last child. With `worldPositionStays`
    // the world pose is kept and the local values change; otherwise the local values are kept.
    // Moving between an active and an inactive parent runs OnEnable or OnDisable below.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(const std::string& childName) const;

private:
    friend class Scene;
    void DetachFromParent();
    // The world matrices of this transform and everything below it are stale. A stale
    // transform's descendants are always stale too, so the walk stops at the first stale one
    // (a watcher there is told all the same, see Watch). Inline: tweens mark a leaf every
    // frame, and that should cost two stores.
    void MarkWorldDirty() {
        _inverseDirty = true;
        if (_watcher) TellWatcher();
        if (_worldDirty) return;
        _worldDirty = true;
        if (!_children.empty()) MarkChildrenDirty();
    }
    void TellWatcher() const;
    void MarkChildrenDirty();

    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    mutable Mat4 _localToWorld, _worldToLocal;
    mutable bool _worldDirty = true, _inverseDirty = true;
    mutable uint64_t _worldStamp = 0;
    mutable void* _watcher = nullptr;
    static inline uint64_t _lastWorldStamp = 0;
};

}  // namespace engine
