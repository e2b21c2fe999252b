/*
 * Builds rotations as quaternions, turns them into matrices and back into Euler angles, and tests
 * rays against planes and boxes. The functions share no state: each works from its arguments and
 * returns a new value, so the order of calls is free. Angles come in and go out in degrees and
 * become radians only for the trigonometry. Input with no proper answer, such as a zero axis or a
 * singular matrix, falls back to a fixed result instead of spreading NaN, and a ray that misses
 * gives an empty optional.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Geometry.h"
#include "engine/math/Matrix.h"

namespace engine {

float Vec3::Angle(Vec3 a, Vec3 b) {
    float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // A zero vector has no direction, so its angle to anything reads as 0 rather than dividing by
    // zero.
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN.
    float cosine = std::clamp(Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float WrapAngle(float degrees) {
    // fmod keeps the sign of its input and leaves a value in (-360, 360), so one correction is
    // enough: 270 becomes -90, and -180 becomes 180 because only the upper end is included.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

namespace {

// AngleAxis about an axis of unit length.
Quat TurnAboutUnitAxis(float degrees, Vec3 n) {
    // A quaternion holds half the angle, since rotating a vector applies it from both sides. 90
    // degrees about +y gives (0, 0.7071, 0, 0.7071).
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3::Zero()) return Identity();
    return TurnAboutUnitAxis(degrees, n);
}

// The basis axes come out of Normalized() bit for bit as they went in, so they skip it.
Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // EulerAngles() takes its angles out of a matrix multiplied in this same order, so the two
    // must change together.
    return TurnAboutUnitAxis(yDegrees, Vec3::Up()) * TurnAboutUnitAxis(xDegrees, Vec3::Right()) *
           TurnAboutUnitAxis(zDegrees, Vec3::Forward());
}

namespace {

// The quaternion of an orthonormal basis given as the images of x, y and z.
Quat FromBasis(Vec3 x, Vec3 y, Vec3 z) {
    // For a rotation the trace equals 4w² - 1. Each branch solves first for a component that is at
    // least about 0.5 in size and divides by s, four times that component, so the divisor stays
    // well away from zero. The identity has trace 3, giving s = 4 and w = 1; a half turn about y
    // has trace -1 and takes the third branch, giving y = 1.
    float trace = x.x + y.y + z.z;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.Normalized();
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = forward.Normalized();
    if (z == Vec3::Zero()) return Identity();
    Vec3 x = Vec3::Cross(up, z).Normalized();
    if (x == Vec3::Zero()) {
        // `up` is parallel to `forward`. Looking straight up or down, lean up the way a pitch
        // from the horizon would (back when looking up, forward when looking down), so right
        // stays +x as it does for a direction just off the vertical; otherwise use world up.
        Vec3 fallbackUp = Vec3::Up();
        // Below 0.9 the direction is far enough from vertical for the cross product with world up
        // to have a usable length, at least about 0.43.
        if (std::fabs(z.y) >= 0.9f) fallbackUp = z.y > 0 ? Vec3::Back() : Vec3::Forward();
        x = Vec3::Cross(fallbackUp, z).Normalized();
    }
    // z and x are already perpendicular unit vectors, so y needs no normalizing. It is `up` with
    // its part along `forward` removed, which is why `up` need not be perpendicular.
    Vec3 y = Vec3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
    float d = Vec3::Dot(a, b);
    // Directions within roughly 0.08 degrees of each other count as equal.
    if (d > 1.0f - 1e-6f) return Identity();
    if (d < -1.0f + 1e-6f) {
        // Opposite directions have a zero cross product and 1 + d near 0, so the general formula
        // has no axis left. Any axis perpendicular to `a` gives a half turn; +x serves unless `a`
        // lies along it, and then +y does.
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which are in the ratio of the sine and
    // cosine of the half angle, so normalizing is all that remains. For perpendicular directions
    // both are 1, giving 0.7071 each and a 90 degree turn.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float cosine = Dot(a, b);
    // q and -q are the same orientation. Flipping one when the dot product is negative makes the
    // path take the shorter arc.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    // Nearly equal orientations, under about 3.6 degrees apart, would divide by a sine close to
    // zero. Plain linear weights are close enough there, and the final normalizing restores unit
    // length.
    if (cosine > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float angle = std::acos(cosine);
        float s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in its domain.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // acos is very steep near 1: a single rounding step below it would read as about 0.04 degrees
    // between equal orientations.
    return d > 1.0f - 1e-7f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float r02 = 2 * (x * z + w * y), r12 = 2 * (y * z - w * x), r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    float r00 = 1 - 2 * (y * y + z * z), r20 = 2 * (x * z - w * y);
    float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sinX), ey, ez;
    // r02, r22, r10 and r11 all carry a factor cos(x), which cancels in atan2 but vanishes at a
    // pitch of ±90 degrees. There yaw and roll turn about the same line, so yaw takes the whole
    // turn and roll is 0: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    auto positive = [](float radians) {
        float d = std::fmod(radians * Rad2Deg, 360.0f);
        if (d < 0) d += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which is outside the
        // promised range.
        return d >= 360.0f ? 0.0f : d;
    };
    return {positive(ex), positive(ey), positive(ez)};
}

Mat4 Mat4::Translate(Vec3 t) {
    // A new Mat4 is the identity, so the builders write only the entries that differ from it.
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Rotate(Quat q) {
    Mat4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // The columns are the images of the x, y and z axes. This holds only for a unit quaternion;
    // `q` is not normalized here.
    r.At(0, 0) = 1 - 2 * (y * y + z * z);
    r.At(0, 1) = 2 * (x * y - w * z);
    r.At(0, 2) = 2 * (x * z + w * y);
    r.At(1, 0) = 2 * (x * y + w * z);
    r.At(1, 1) = 1 - 2 * (x * x + z * z);
    r.At(1, 2) = 2 * (y * z - w * x);
    r.At(2, 0) = 2 * (x * z - w * y);
    r.At(2, 1) = 2 * (y * z + w * x);
    r.At(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = Rotate(q);
    // Scaling the columns, not the rows, applies the scale before the rotation. The result equals
    // Translate * Rotate * Scale without the two full products.
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) *= s.x;
        r.At(row, 1) *= s.y;
        r.At(row, 2) *= s.z;
    }
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    float f = 1.0f / std::tan(fovDegrees * Deg2Rad * 0.5f);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // These two entries send the near plane to -1 and the far plane to 1 after division by w. With
    // planes at 1 and 3 they are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // w becomes the view-space z, which makes distant things smaller. The identity's 1 in the
    // corner must be cleared, or w would be z + 1.
    r.At(3, 2) = 1.0f;
    r.At(3, 3) = 0.0f;
    return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    r.At(0, 0) = 1.0f / (halfHeight * aspect);
    r.At(1, 1) = 1.0f / halfHeight;
    // Depth is linear here and w stays 1: planes at 1 and 3 give entries 1 and -2, so z = 1 maps
    // to -1 and z = 3 to 1.
    r.At(2, 2) = 2.0f / (farPlane - nearPlane);
    r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

namespace {

// Four lanes that add and multiply each on its own, with the very rounding of the same scalar
// operations: a column of a product worked out at once gives the numbers row by row would.
using Lanes = float __attribute__((vector_size(16)));

Lanes Column(const Mat4& a, int column) {
    Lanes lanes;
    // memcpy is used because the float array need not have the 16-byte alignment a direct vector
    // load would expect.
    std::memcpy(&lanes, &a.m[static_cast<size_t>(column) * 4], sizeof lanes);
    return lanes;
}

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

}  // namespace

// Each element is ((((0 + a0 b0) + a1 b1) + a2 b2) + a3 b3), summed in that order.
Mat4 Mat4::operator*(const Mat4& o) const {
    const Lanes columns[4] = {Column(*this, 0), Column(*this, 1), Column(*this, 2),
                              Column(*this, 3)};
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        Lanes sum = Lanes{0, 0, 0, 0};
        // A column of the product is this matrix's columns weighted by the entries of the matching
        // column of `o`.
        for (int k = 0; k < 4; ++k) sum += columns[k] * Splat(o.At(k, column));
        std::memcpy(&r.m[static_cast<size_t>(column) * 4], &sum, sizeof sum);
    }
    return r;
}

// Each row is ((a0 x + a1 y) + a2 z) + a3 w.
Vec4 Mat4::operator*(Vec4 v) const {
    const Lanes out = Column(*this, 0) * Splat(v.x) + Column(*this, 1) * Splat(v.y) +
                      Column(*this, 2) * Splat(v.z) + Column(*this, 3) * Splat(v.w);
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4(p, 1.0f);
    // Keeps the division finite for a point in the plane where w is 0. Larger negative values keep
    // their sign, so points behind a perspective camera come out mirrored.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const { return (*this * Vec4(p, 1.0f)).xyz(); }

// w = 0 cancels the translation column, so directions are rotated and scaled but not moved.
Vec3 Mat4::MultiplyVector(Vec3 v) const { return (*this * Vec4(v, 0.0f)).xyz(); }

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.At(row, column) = At(column, row);
    return r;
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion; a singular matrix gives the identity rather than infinities.
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the cofactor result gives the
    // determinant.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, so a very small scale also counts as singular: a uniform 1e-7 has a
    // determinant of 1e-21.
    if (std::fabs(det) < 1e-20f) return Identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    float denominator = Vec3::Dot(normal, ray.direction);
    // A ray parallel to the plane reports no hit, even when it lies within the plane.
    if (std::fabs(denominator) < 1e-8f) return std::nullopt;
    // The height above the plane divided by the rate of approach: from 5 above, heading straight
    // down, -5 / -1 = 5. The ray may come from either side.
    float t = -GetDistanceToPoint(ray.origin) / denominator;
    if (t < 0) return std::nullopt;
    return t;
}

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    // Points exactly on a face count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    // Each axis narrows the stretch of the ray that lies between its two faces. Starting at 0
    // discards what is behind the origin and yields 0 from inside.
    float tMin = 0, tMax = INFINITY;
    Vec3 lo = Min(), hi = Max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to a pair of faces never crosses them, so it either misses outright or
        // this axis sets no limit.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        // A negative direction meets the high face first. A box from -1 to 1 seen from z = -5
        // along +z gives 4 and 6, so the answer is 4.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

}  // namespace engine
