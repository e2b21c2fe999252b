/*
 * Finds where a ray first enters a sphere in local space by solving a quadratic; a ray that starts
 * inside gets no hit.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Error.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    Check(radius >= 0, "a sphere collider's radius cannot be negative");
    _radius = radius;
    ShapeChanged();
}

std::optional<Collider::LocalHit> SphereCollider::IntersectLocal(Vec3 origin,
                                                                 Vec3 direction) const {
    // |offset + t * direction| = radius, a quadratic in t.
    Vec3 offset = origin - _center;
    float a = Vec3::Dot(direction, direction);
    float halfB = Vec3::Dot(offset, direction);
    float c = Vec3::Dot(offset, offset) - _radius * _radius;
    if (c < 0 || a < 1e-20f) return std::nullopt;  // starts inside
    float quarterDiscriminant = halfB * halfB - a * c;
    if (quarterDiscriminant < 0) return std::nullopt;
    // The minus root is the nearer crossing. From (0,0,-2) along (0,0,1) with radius 0.5 about the
    // origin, halfB = -2, c = 3.75 and t = 1.5.
    float t = (-halfB - std::sqrt(quarterDiscriminant)) / a;
    if (t < 0) return std::nullopt;  // behind
    Vec3 normal = (offset + direction * t).Normalized();
    return LocalHit{t, normal};
}

}  // namespace engine
