#pragma once
// Rays, planes and axis-aligned bounds.
#include <optional>

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal = Vec3::Up();
    float distance = 0;

    Plane() = default;
    Plane(Vec3 normal_, Vec3 point) : normal(normal_.Normalized()) {
        distance = -Vec3::Dot(normal, point);
    }
    float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
    // Distance along the ray to the plane, when the ray meets it in front of its origin.
    std::optional<float> Raycast(const Ray& ray) const;
};

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Bounds() = default;
    Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(Vec3 point) { *this = FromMinMax(Vec3::Min(Min(), point), Vec3::Max(Max(), point)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(Vec3::Min(Min(), b.Min()), Vec3::Max(Max(), b.Max()));
    }
    bool Contains(Vec3 p) const;
    // Distance along the ray to where it enters the box (0 when it starts inside).
    std::optional<float> IntersectRay(const Ray& ray) const;
};

}  // namespace engine
