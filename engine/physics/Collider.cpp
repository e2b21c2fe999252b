#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace engine {

ComponentRegistry<Collider>& Collider::Registry() {
    static auto* registry = new ComponentRegistry<Collider>(&Collider::_registrySlot);
    return *registry;
}

void Collider::OnAttached() {
    Registry().Add(this);
    GameObject::NoteHierarchyChange();
}

Collider::~Collider() {
    Registry().Remove(this);
    GameObject::NoteHierarchyChange();
    for (Collider* other : _ignored)
        if (other != this) std::erase(other->_ignored, this);
}

void Collider::Ignore(Collider* other) {
    if (std::find(_ignored.begin(), _ignored.end(), other) == _ignored.end())
        _ignored.push_back(other);
}

void Collider::Unignore(Collider* other) {
    std::erase(_ignored, other);
}

bool Collider::IsActiveAndEnabled() const {
    return _enabled && !IsDestroying() && gameObject().ActiveInHierarchy();
}

Collider::WorldBall Collider::BoundsInWorld() const {
    const Transform& t = transform();
    if (t.WorldStamp() != 0 && t.WorldStamp() == _worldBallStamp) return _worldBall;
    const LocalBall ball = Bounds();
    if (!std::isfinite(ball.radius)) return {};
    const Mat4& toWorld = t.LocalToWorld();
    // No linear map stretches a vector by more than its Frobenius norm.
    float stretch = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            stretch += toWorld.At(row, column) * toWorld.At(row, column);
    // A little slack for rounding: a ball too large costs an exact test, one too small a hit.
    _worldBall = {toWorld.MultiplyPoint3x4(ball.center),
                  ball.radius * std::sqrt(stretch) * 1.001f + 1e-4f};
    _worldBallStamp = t.WorldStamp();
    return _worldBall;
}

std::optional<Collider::Slab> Collider::SlabInWorld() const {
    const std::optional<HeightRange> heights = Heights();
    if (!heights) return std::nullopt;
    const Mat4& toLocal = transform().WorldToLocal();
    return Slab{{toLocal.At(1, 0), toLocal.At(1, 1), toLocal.At(1, 2)},
                toLocal.At(1, 3),
                heights->lo,
                heights->hi};
}

bool Collider::MayHit(const Ray& ray, float maxDistance) const {
    return MayMeet(ray, maxDistance, BoundsInWorld());
}

std::optional<Collider::WorldHit> Collider::CastWorld(const Ray& ray, float maxDistance) const {
    if (!MayHit(ray, maxDistance)) return std::nullopt;
    const Transform& t = transform();
    t.LocalToWorld();  // current, so that its stamp names it
    if (t.WorldStamp() != _scaleStamp) {
        _scale = t.LossyScale();
        _scaleStamp = t.WorldStamp();
    }
    const Vec3 scale = _scale;
    if (std::fabs(scale.x * scale.y * scale.z) < 1e-12f) return std::nullopt;  // flattened away
    // The same parameter t walks the world ray and its local image, since the map is affine
    // and the world direction is unit length: t is the world distance.
    const Mat4& worldToLocal = t.WorldToLocal();
    auto local = IntersectLocal(worldToLocal.MultiplyPoint3x4(ray.origin),
                                worldToLocal.MultiplyVector(ray.direction));
    if (!local || local->t > maxDistance) return std::nullopt;
    // Normals go through the inverse transpose so they stay perpendicular under scale.
    Vec3 normal = worldToLocal.Transposed().MultiplyVector(local->normal).Normalized();
    return WorldHit{local->t, normal};
}

std::optional<float> Collider::Raycast(const Ray& ray, float maxDistance) const {
    auto hit = CastWorld(ray, maxDistance);
    if (!hit) return std::nullopt;
    return hit->distance;
}

std::optional<RaycastHit> Collider::RaycastWithHit(const Ray& ray, float maxDistance) {
    auto hit = CastWorld(ray, maxDistance);
    if (!hit) return std::nullopt;
    return RaycastHit{this, ray.GetPoint(hit->distance), hit->normal, hit->distance, &transform()};
}

std::optional<Collider::LocalHit> Collider::IntersectConvex(Vec3 origin, Vec3 direction,
                                                            std::span<const Plane> faces) {
    // Clip the line against every face: it is inside the shape between the last entry and the
    // first exit.
    float enter = -INFINITY, exit = INFINITY;
    Vec3 normal;
    for (const Plane& face : faces) {
        float height = face.GetDistanceToPoint(origin);  // positive outside this face
        float approach = Vec3::Dot(face.normal, direction);
        if (std::fabs(approach) < 1e-12f) {
            if (height > 0) return std::nullopt;  // parallel to the face and outside it
            continue;
        }
        float t = -height / approach;
        if (approach < 0) {
            if (t > enter) {
                enter = t;
                normal = face.normal;
            }
        } else {
            exit = std::min(exit, t);
        }
        if (enter > exit) return std::nullopt;
    }
    if (enter < 0) return std::nullopt;  // starts inside, or the shape is behind
    return LocalHit{enter, normal};
}

}  // namespace engine
