/*
 * Describes the box as six outward-facing planes in local space and lets IntersectConvex clip the
 * ray against them.
 */
#include "engine/physics/BoxCollider.h"

#include <array>

namespace engine {

std::optional<Collider::LocalHit> BoxCollider::IntersectLocal(Vec3 origin, Vec3 direction) const {
    // Without fabs a negative edge would swap opposite faces, leaving no inside for the ray to
    // enter.
    Vec3 half{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f, std::fabs(_size.z) * 0.5f};
    const std::array<Plane, 6> faces = {
        Plane(Vec3::Right(), _center + Vec3(half.x, 0, 0)),
        Plane(Vec3::Left(), _center - Vec3(half.x, 0, 0)),
        Plane(Vec3::Up(), _center + Vec3(0, half.y, 0)),
        Plane(Vec3::Down(), _center - Vec3(0, half.y, 0)),
        Plane(Vec3::Forward(), _center + Vec3(0, 0, half.z)),
        Plane(Vec3::Back(), _center - Vec3(0, 0, half.z)),
    };
    return IntersectConvex(origin, direction, faces);
}

}  // namespace engine
