#pragma once
// Unit quaternions for orientations. Euler angles are in degrees and apply z first, then x,
// then y (roll, pitch, yaw), so Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) *
// AngleAxis(z, forward). A product a * b rotates by b first, then by a.
#include "engine/math/Vector.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose +z looks along `forward` and whose +y leans toward `up`. A zero
    // forward gives the identity; an `up` parallel to `forward` picks a stable fallback.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // The shortest rotation taking direction `from` onto direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two orientations.
    static float Angle(Quat a, Quat b);

    // Euler angles in degrees, each in [0, 360), the inverse of Euler() away from gimbal lock.
    Vec3 EulerAngles() const;
    // Inline: every rotation a transform is given goes through it.
    Quat Normalized() const {
        float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length < 1e-12f) return Identity();
        return {x / length, y / length, z / length, w / length};
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

    constexpr Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
