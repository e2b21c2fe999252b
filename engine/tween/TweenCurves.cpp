/*
 * Captures where a tween begins, then turns a cycle number and a time into the value written
 * through its plug. CaptureStart has to come first: it fills the start, end, delta and swing
 * numbers that ApplyAt and ApplyStart read. ApplyAt folds looping and easing into one progress
 * number for WriteProgress, while punches take the time itself, since their ease works inside a
 * swing. Values travel as four float lanes, and both paths end in Write, which does nothing once
 * the bound object has expired.
 */
#include "engine/tween/TweenCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Error.h"

namespace engine::detail {

namespace {

template <class P>
constexpr bool IsTransformPlug = std::same_as<std::decay_t<P>, TransformPlug>;

Vec4 Read(TweenRecord& t) {
    Vec4 lanes;
    Guarded("a tween getter", [&] {
        std::visit(
            [&](auto& plug) {
                if constexpr (IsTransformPlug<decltype(plug)>)
                    lanes = plug.Read();
                else if (plug.get)
                    lanes = ToLanes(plug.get());
            },
            t.plug);
    });
    return lanes;
}

// Writes `lanes`, or only the tween's one component of them into the value read anew.
void Write(TweenRecord& t, const Vec4& lanes) {
    if (t.life.Expired()) return;
    int component = t.values.component;
    if (const auto* transform = std::get_if<TransformPlug>(&t.plug))
        return Guarded("a tween setter", [&] { transform->Write(lanes, component); });
    Guarded("a tween setter", [&] {
        std::visit(
            [&](auto& accessor) {
                // The visitor is compiled for the transform plug too, which has no get or set;
                // that plug has already returned above.
                if constexpr (!IsTransformPlug<decltype(accessor)>) {
                    using T = std::decay_t<decltype(accessor.get())>;
                    if (!accessor.set) return;
                    if (component < 0) return accessor.set(FromLanes<T>(lanes));
                    // Reads the value again so lanes the tween doesn't own keep what others wrote:
                    // component 1 with lanes (9, 5, 9) over a current (1, 2, 3) writes (1, 5, 3).
                    Vec4 current = accessor.get ? ToLanes(accessor.get()) : Vec4{};
                    SetLane(current, component, Lane(lanes, component));
                    accessor.set(FromLanes<T>(current));
                }
            },
            t.plug);
    });
}

Quat ToQuat(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

// Slerp that keeps going past the ends, for eases that overshoot.
Quat SlerpUnclamped(Quat a, Quat b, double t) {
    double cosine = Quat::Dot(a, b);
    // q and -q are the same rotation, so flipping one end makes the blend take the shorter arc.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    double wa = 1 - t, wb = t;
    // Near-equal rotations have a sine close to zero, and dividing by it would blow up; the plain
    // linear weights are close enough there, and Normalized restores unit length.
    if (cosine < 0.9995) {
        double angle = std::acos(cosine), sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    auto fa = static_cast<float>(wa), fb = static_cast<float>(wb);
    return Quat{a.x * fa + b.x * fb, a.y * fa + b.y * fb, a.z * fa + b.z * fb, a.w * fa + b.w * fb}
        .Normalized();
}

// Where swing i ends. With 4 swings and elasticity 0.5 the waypoints are 1, -0.375, 0.5 and 0
// times the punch; index -1 is the resting point before the first swing.
Vec3 PunchWaypoint(Vec3 punch, float elasticity, int count, int i) {
    if (i < 0 || i == count - 1) return {};
    if (i == 0) return punch;
    float decay = 1 - static_cast<float>(i) / static_cast<float>(count);
    return punch * (decay * (i % 2 == 1 ? -elasticity : 1.0f));
}

void WriteProgress(TweenRecord& t, double p) {
    const TweenValues& v = t.values;
    auto fp = static_cast<float>(p);
    switch (v.curve) {
        case Curve::Lerp:
            // Progress 1 writes the end itself, because start + delta can miss it by a float
            // rounding. Other values, including those past 1, extrapolate along delta.
            return Write(t, p == 1 ? v.end : v.start + v.delta * fp);
        case Curve::Slerp:
            return Write(t, ToLanes(p == 1 ? ToQuat(v.end)
                                           : SlerpUnclamped(ToQuat(v.start), ToQuat(v.end), p)));
        case Curve::EulerShortWay: {
            Vec3 angles = p == 1 ? v.end.xyz() : (v.start + v.delta * fp).xyz();
            return Write(t, ToLanes(Quat::Euler(angles)));
        }
        case Curve::AddAngle: {
            // Multiplying the turn on the left applies it about a world axis, on the right about
            // the object's own axis.
            Quat turn = TurnAbout(v.axis, v.angle * p), start = ToQuat(v.start);
            return Write(t, ToLanes(v.worldAxis ? turn * start : start * turn));
        }
        case Curve::Jump: {
            Vec3 at = p == 1 ? v.end.xyz()
                             : JumpPosition(v.start.xyz(), v.end.xyz(), v.power, v.jumps, p);
            return Write(t, ToLanes(at));
        }
        case Curve::Punch:
        case Curve::PunchEuler:
            return;
    }
}

void WritePunch(TweenRecord& t, double time) {
    const TweenValues& v = t.values;
    Vec3 offset = PunchOffset(v.target.xyz(), v.swings, v.elasticity, t.duration, time, t.ease);
    if (v.curve == Curve::Punch) return Write(t, v.start + Vec4(offset, 0));
    // A zero offset writes the captured rotation itself, so a finished punch leaves no drift.
    Quat q = offset == Vec3::Zero() ? v.startRotation : Quat::Euler(v.start.xyz() + offset);
    Write(t, ToLanes(q));
}

bool IsPunch(const TweenRecord& t) {
    return t.values.curve == Curve::Punch || t.values.curve == Curve::PunchEuler;
}

}  // namespace

void CaptureStart(TweenRecord& t) {
    TweenValues& v = t.values;
    // Swings depend on numbers alone, so they are set before the expiry check; ApplyAt still
    // passes them to PunchOffset when the object is gone.
    if (IsPunch(t)) v.swings = SwingsOf(v.vibrato, t.duration);
    if (t.life.Expired()) return;
    Vec4 current = v.hasFrom ? v.from : Read(t);
    v.start = current;
    switch (v.curve) {
        case Curve::Lerp:
        case Curve::Jump:
            v.end = v.relative ? current + v.target : v.target;
            v.delta = v.end - v.start;
            break;
        case Curve::Slerp:
            v.end = ToLanes(ToQuat(v.target).Normalized());
            break;
        case Curve::EulerShortWay: {
            Vec3 from = ToQuat(current).EulerAngles(), to = v.target.xyz();
            // A relative change is kept whole, so 720 degrees makes two full turns. An absolute
            // one is wrapped: from 350 to 10 it turns +20, not -340.
            Vec3 change = v.relative ? to
                                     : Vec3{WrapAngle(to.x - from.x), WrapAngle(to.y - from.y),
                                            WrapAngle(to.z - from.z)};
            // Replaces the quaternion lanes stored above with angles, the form WriteProgress
            // expects for this curve.
            v.start = Vec4(from, 0);
            v.delta = Vec4(change, 0);
            v.end = Vec4(v.relative ? from + change : to, 0);
            break;
        }
        case Curve::PunchEuler:
            v.startRotation = ToQuat(current);
            v.start = Vec4(v.startRotation.EulerAngles(), 0);
            break;
        case Curve::AddAngle:
        case Curve::Punch:
            break;
    }
}

void ApplyAt(TweenRecord& t, int64_t cycle, double cycleTime) {
    // Odd yoyo cycles mirror the time, so the ease is mirrored as well: with a duration of 2, 0.5
    // seconds into cycle 1 is evaluated at 1.5.
    bool backwards = t.loopType == LoopType::Yoyo && cycle % 2 == 1;
    double time = backwards ? t.duration - cycleTime : cycleTime;
    if (IsPunch(t)) return WritePunch(t, time);
    // A zero duration can't be divided by, so the cycle lands straight on its final end: 1, or 0
    // when running backwards.
    double eased = t.duration > 0 ? Evaluate(t.ease, time / t.duration) : (backwards ? 0.0 : 1.0);
    double progress =
        t.loopType == LoopType::Incremental ? static_cast<double>(cycle) + eased : eased;
    WriteProgress(t, progress);
}

void ApplyStart(TweenRecord& t) {
    if (IsPunch(t)) return WritePunch(t, 0);
    WriteProgress(t, 0);
}

PunchSwings SwingsOf(int vibrato, double duration) {
    // The small addend keeps a product just under a whole number from losing a swing. Vibrato 10
    // over 0.5 seconds gives 5 swings and a unit of 0.5 / 30.
    int count = std::max(2, static_cast<int>(std::floor(vibrato * duration + 1e-6)));
    // Swing i ends at d (i + 1)(i + 2) / (N (N + 1)).
    return {count, duration / (count * (count + 1.0))};
}

Vec3 PunchOffset(Vec3 punch, const PunchSwings& swings, float elasticity, double duration,
                 double time, Ease ease) {
    if (duration <= 0) return {};
    int count = swings.count;
    double unit = swings.unit;
    // With 3 swings over 1.2 seconds the unit is 0.1 and the swings end at 0.2, 0.6 and 1.2, so
    // time 0.4 is halfway through swing 1. The cap at the last swing holds for times rounded past
    // the end.
    int i = 0;
    while (i < count - 1 && time > unit * (i + 1) * (i + 2)) ++i;
    double begin = unit * i * (i + 1), end = unit * (i + 1) * (i + 2);
    double u = (time - begin) / (end - begin);
    float e = Clamp01(elasticity);
    Vec3 a = PunchWaypoint(punch, e, count, i - 1), b = PunchWaypoint(punch, e, count, i);
    return a + (b - a) * static_cast<float>(Evaluate(ease, u));
}

Vec3 JumpPosition(Vec3 from, Vec3 to, float power, int jumps, double s) {
    double arches = jumps * s;
    // The fraction of the current arch: 4f(1 - f) is 0 at both ends and 1 in the middle. Two jumps
    // at s = 0.25 give f = 0.5, the full power; at s = 1, f is 0 and the arch adds nothing.
    double f = arches - std::floor(arches);
    double blend = s * (2 - s);
    return {static_cast<float>(from.x + (to.x - from.x) * s),
            static_cast<float>(from.y + (to.y - from.y) * blend + power * 4 * f * (1 - f)),
            static_cast<float>(from.z + (to.z - from.z) * s)};
}

Quat TurnAbout(Vec3 n, double degrees) {
    if (n == Vec3::Zero()) return Quat::Identity();
    double half = degrees * 0.5, quarters = half / 90.0;
    double sine, cosine;
    if (quarters == std::floor(quarters)) {
        // Whole quarter turns of the half angle: exact, so two half turns come back exactly.
        constexpr double sines[] = {0, 1, 0, -1}, cosines[] = {1, 0, -1, 0};
        // The remainder keeps its sign in C++, so 4 is added before the second one: -180 degrees
        // is -1 quarter, which maps to index 3, sine -1 and cosine 0.
        auto k = static_cast<size_t>(((static_cast<int64_t>(quarters) % 4) + 4) % 4);
        sine = sines[k];
        cosine = cosines[k];
    } else {
        double radians = half * std::numbers::pi / 180.0;
        sine = std::sin(radians);
        cosine = std::cos(radians);
    }
    auto s = static_cast<float>(sine);
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(cosine)};
}

}  // namespace engine::detail
