/*
 * Supplies the value types for positions, directions and colours, with the scalar helpers the rest
 * of the math builds on. The types are small, are passed by value and start at zero, except that a
 * Color starts opaque. Arithmetic returns new values, and the compound operators are written in
 * terms of the plain ones, so each formula stands in one place. Comparisons with == are exact;
 * Approximately is the tolerant test for scalars. Interpolation does not clamp t, so callers who
 * need the range limited pass it through Clamp01 first.
 */
#pragma once
// Plain 2-, 3- and 4-component float vectors. World space is left-handed with +y up and +z
// forward: a camera looks along its +z, and a positive angle about an axis turns clockwise when
// seen from the axis' tip looking back at the origin.
#include <cmath>

namespace engine {

inline constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;
// Serves both as the shortest length Vec3::Normalized accepts and as the default tolerance of
// Approximately, so changing it affects both.
inline constexpr float Epsilon = 1e-5f;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: dividing by it gives infinities or NaN, as float division does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t outside [0, 1] extrapolates: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands in the plane z = 0.
    // The way back drops z and therefore has to be written out as a cast.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    // Lets loops run over the axes. The index is not checked: anything other than 0 or 1 selects
    // z.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr explicit operator Vec2() const { return {x, y}; }

    // Avoids the square root, which is enough for comparing lengths as long as the limit is
    // squared too.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction, or zero for a vector too short to have one.
    Vec3 Normalized() const {
        float length = Length();
        // Callers test for Zero() to detect a missing direction, so this result must stay exactly
        // zero. A NaN length fails the comparison and gives zero as well.
        return length > Epsilon ? *this / length : Zero();
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(Right, Up) is Forward and Cross(Up, Forward) is Right. Swapping the arguments flips
    // the sign, so their order decides which way a built axis points.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 Min(Vec3 a, Vec3 b) {
        // Works per component, so the result can be a corner that is neither input: (1, 5, 0) and
        // (3, 2, 0) give (1, 2, 0). fmin and fmax pass over a NaN when the other value is a
        // number.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vec3 Max(Vec3 a, Vec3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    // Unsigned angle between two directions, in degrees.
    static float Angle(Vec3 a, Vec3 b);
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w = 1 makes a point, which a matrix translates; w = 0 makes a direction, which it does not.
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
    constexpr Vec3 xyz() const { return {x, y, z}; }
    static constexpr float Dot(Vec4 a, Vec4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
};

// Linear RGBA in [0, 1] per channel (values outside are kept; the renderer clamps).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0xRRGGBB and an alpha.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // Bits above the lowest 24 are ignored, so alpha comes only from the second argument.
        // 0xFF8000 gives (1, 0.502, 0).
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included, so multiplying by White() changes nothing.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

// NaN fails both comparisons and is returned unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// At t = 1 rounding can leave the result slightly off b when a and b differ greatly in size.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline bool Approximately(float a, float b, float tolerance = Epsilon) {
    // The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so the
    // default there accepts only equal values.
    return std::fabs(a - b) <= tolerance;
}
// Wraps an angle in degrees into (-180, 180].
float WrapAngle(float degrees);

}  // namespace engine
