#pragma once
// How a tween reaches the property it drives: a typed getter and setter pair, or a transform's
// own property, and the four float lanes every value travels through inside the timeline. Part
// of the tween library's inside; the builders in Tween.h make plugs from whatever callables they
// are given, the transform builders their own.
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>

#include "engine/math/Quat.h"

namespace engine {
class Transform;
}

namespace engine::detail {

template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

// The transform builders' plug: a property of one transform, read and written by direct calls
// (most of the tweens alive at once move tiles, so this path skips two indirect calls a write).
struct TransformPlug {
    enum class Property : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };
    Transform* transform = nullptr;
    Property property = Property::LocalPosition;

    Vec4 Read() const;
    // Writes `lanes`, or, for a `component` of 0 to 2, only that lane into the value read anew.
    void Write(const Vec4& lanes, int component) const;
};

using Plug = std::variant<Accessor<float>, Accessor<int>, Accessor<Vec2>, Accessor<Vec3>,
                          Accessor<Color>, Accessor<Quat>, TransformPlug>;

// The kinds of value a tween can drive.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color> || std::same_as<T, Quat>;

// How many lanes a value fills.
template <TweenValue T>
inline constexpr int LaneCount = std::same_as<T, Vec2>                             ? 2
                                 : std::same_as<T, Vec3>                           ? 3
                                 : std::same_as<T, Color> || std::same_as<T, Quat> ? 4
                                                                                   : 1;

// The value type a getter returns.
template <class G>
using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

constexpr Vec4 ToLanes(float v) {
    return {v, 0, 0, 0};
}
constexpr Vec4 ToLanes(int v) {
    return {static_cast<float>(v), 0, 0, 0};
}
constexpr Vec4 ToLanes(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
constexpr Vec4 ToLanes(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
constexpr Vec4 ToLanes(Color c) {
    return {c.r, c.g, c.b, c.a};
}
constexpr Vec4 ToLanes(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

constexpr float Lane(Vec4 v, int lane) {
    return lane == 0 ? v.x : lane == 1 ? v.y : lane == 2 ? v.z : v.w;
}
constexpr void SetLane(Vec4& v, int lane, float value) {
    (lane == 0 ? v.x : lane == 1 ? v.y : lane == 2 ? v.z : v.w) = value;
}

// Int values round to the nearest integer, halves to even.
template <TweenValue T>
T FromLanes(Vec4 v) {
    if constexpr (std::same_as<T, float>) return v.x;
    if constexpr (std::same_as<T, int>) return static_cast<int>(std::nearbyint(v.x));
    if constexpr (std::same_as<T, Vec2>) return Vec2{v.x, v.y};
    if constexpr (std::same_as<T, Vec3>) return Vec3{v.x, v.y, v.z};
    if constexpr (std::same_as<T, Color>) return Color{v.x, v.y, v.z, v.w};
    if constexpr (std::same_as<T, Quat>) return Quat{v.x, v.y, v.z, v.w};
}

}  // namespace engine::detail
