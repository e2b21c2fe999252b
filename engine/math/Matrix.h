#pragma once
// 4x4 float matrices, column-major (m[column * 4 + row]), acting on column vectors: the
// product a * b applies b first. Projections map our left-handed view space (+z forward) to
// clip space with depth in [-1, 1].
#include <array>

#include "engine/math/Quat.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Rotate(Quat q);
    static Mat4 Scale(Vec3 s);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Vertical field of view in degrees.
    static Mat4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    // A box `2 * halfHeight` tall and `2 * halfHeight * aspect` wide, centred on the view axis.
    static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    // A point with perspective division (for projections).
    Vec3 MultiplyPoint(Vec3 p) const;
    // A point through the affine part only (for transforms).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    Mat4 Transposed() const;
};

}  // namespace engine
