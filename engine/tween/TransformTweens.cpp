/*
 * Builds tween records that animate a transform's position, rotation or scale. A public function
 * pairs a plug, which is a transform pointer with a property tag, with a curve that says how the
 * target lanes are to be read. Make fills the record, directly or through Move, MoveAxis, Punch or
 * Jump, and the caller gets back a builder holding its handle. TransformPlug::Read and Write carry
 * values between the chosen property and four generic lanes, so the record needs no getter or
 * setter of its own.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::Curve;
using detail::TransformPlug;
using detail::TweenManager;
using detail::TweenRecord;

using Property = TransformPlug::Property;

namespace {

TransformPlug WorldPosition(Transform& t) {
    return {&t, Property::Position};
}
TransformPlug LocalPosition(Transform& t) {
    return {&t, Property::LocalPosition};
}
TransformPlug LocalScale(Transform& t) {
    return {&t, Property::LocalScale};
}
TransformPlug WorldRotation(Transform& t) {
    return {&t, Property::Rotation};
}
TransformPlug LocalRotation(Transform& t) {
    return {&t, Property::LocalRotation};
}

// A tween of `transform` keyed on and bound to its game object; null while Clear runs.
TweenRecord* Make(Transform& transform, TransformPlug plug, Curve curve, Vec4 target,
                  float duration, int component = -1) {
    TweenRecord* t = TweenManager::Instance().NewTween();
    if (!t) return nullptr;
    t->plug = plug;
    // A negative duration becomes 0.
    t->duration = std::max(duration, 0.0f);
    t->values.curve = curve;
    t->values.target = target;
    t->values.component = component;
    // The key is the game object's address, not the transform's, so a lookup by &transform finds
    // nothing. The key only identifies the tween; the watch below is what ties it to the object's
    // life.
    t->target = &transform.gameObject();
    t->life = transform.gameObject().Life().Watch();
    return t;
}

// A null record becomes a default handle, on which chained settings do nothing, so callers can
// pass on the result of Make unchecked.
Tweener Wrap(TweenRecord* t) {
    return Tweener(t ? TweenManager::HandleOf(*t) : TweenHandle{});
}

// The fourth lane is filler, since the properties moved this way have three components.
Tweener Move(Transform& t, TransformPlug plug, Vec3 end, float duration) {
    return Wrap(Make(t, plug, Curve::Lerp, Vec4(end, 0), duration));
}

// Only lane `axis` of the target matters, because Write picks out that lane alone. DOMoveY to 5
// sets lane 1 to 5 and passes component 1.
Tweener MoveAxis(Transform& t, TransformPlug plug, int axis, float end, float duration) {
    Vec4 target;
    detail::SetLane(target, axis, end);
    return Wrap(Make(t, plug, Curve::Lerp, target, duration, axis));
}

Tweener Punch(Transform& t, TransformPlug plug, Curve curve, Vec3 punch, float duration,
              int vibrato, float elasticity) {
    TweenRecord* r = Make(t, plug, curve, Vec4(punch, 0), duration);
    // The record may be null, and these fields are written before Wrap gets to check it.
    if (r) {
        r->values.vibrato = vibrato;
        r->values.elasticity = elasticity;
    }
    return Wrap(r);
}

// One child tween holds all the arches, and a sequence around it supplies the easing. With 3 jumps
// over 0.9 seconds there is a single 0.9 second child, not three of 0.3.
Sequence Jump(Transform& t, TransformPlug plug, Vec3 end, float power, int jumps, float duration) {
    TweenRecord* r = Make(t, plug, Curve::Jump, Vec4(end, 0), duration);
    if (!r) return Sequence();
    r->ease = Ease::Linear;  // the sequence's ease shapes the whole jump
    r->values.power = power;
    // Zero or negative counts become one arch.
    r->values.jumps = std::max(jumps, 1);
    // The sequence needs its own target and binding: the child is nested once appended, and
    // KillByTarget looks at root tweens and sequences only.
    return Tweens::NewSequence()
        .Append(TweenManager::HandleOf(*r))
        .SetEase(Ease::OutQuad)
        .SetTarget(&t.gameObject())
        .BindTo(t.gameObject().Life());
}

}  // namespace

namespace detail {

// The same calls, in the same order, as a getter and setter pair of the property would make.
Vec4 TransformPlug::Read() const {
    switch (property) {
        case Property::Position:
            return ToLanes(transform->Position());
        case Property::LocalPosition:
            return ToLanes(transform->LocalPosition());
        case Property::LocalScale:
            return ToLanes(transform->LocalScale());
        case Property::Rotation:
            return ToLanes(transform->Rotation());
        case Property::LocalRotation:
            return ToLanes(transform->LocalRotation());
    }
    // Reached only if `property` holds none of the values above.
    return {};
}

// Writes all lanes, or with `component` of 0 or more just that one, keeping the rest as they are
// at this moment. With the position at (3, 4, 5), component 1 and a given lane 1 of 9, it sets (3,
// 9, 5). Reading afresh lets separate X and Z tweens run together without undoing each other.
void TransformPlug::Write(const Vec4& given, int component) const {
    Vec4 lanes = given;
    if (component >= 0) {
        // Only the vector properties have single-axis tweens.
        lanes = Read();
        SetLane(lanes, component, Lane(given, component));
    }
    switch (property) {
        case Property::Position:
            return transform->SetPosition(FromLanes<Vec3>(lanes));
        case Property::LocalPosition:
            return transform->SetLocalPosition(FromLanes<Vec3>(lanes));
        case Property::LocalScale:
            return transform->SetLocalScale(FromLanes<Vec3>(lanes));
        case Property::Rotation:
            return transform->SetRotation(FromLanes<Quat>(lanes));
        case Property::LocalRotation:
            return transform->SetLocalRotation(FromLanes<Quat>(lanes));
    }
}

}  // namespace detail

Tweener DOMove(Transform& t, Vec3 end, float d) {
    return Move(t, WorldPosition(t), end, d);
}
Tweener DOMoveX(Transform& t, float x, float d) {
    return MoveAxis(t, WorldPosition(t), 0, x, d);
}
Tweener DOMoveY(Transform& t, float y, float d) {
    return MoveAxis(t, WorldPosition(t), 1, y, d);
}
Tweener DOMoveZ(Transform& t, float z, float d) {
    return MoveAxis(t, WorldPosition(t), 2, z, d);
}
Tweener DOLocalMove(Transform& t, Vec3 end, float d) {
    return Move(t, LocalPosition(t), end, d);
}
Tweener DOLocalMoveX(Transform& t, float x, float d) {
    return MoveAxis(t, LocalPosition(t), 0, x, d);
}
Tweener DOLocalMoveY(Transform& t, float y, float d) {
    return MoveAxis(t, LocalPosition(t), 1, y, d);
}
Tweener DOLocalMoveZ(Transform& t, float z, float d) {
    return MoveAxis(t, LocalPosition(t), 2, z, d);
}

// The target lanes hold the quaternion itself, unlike DORotate, whose lanes hold degrees; the
// curve must match what is stored.
Tweener DORotateQuaternion(Transform& t, Quat end, float d) {
    return Wrap(Make(t, WorldRotation(t), Curve::Slerp, detail::ToLanes(end), d));
}
Tweener DOLocalRotateQuaternion(Transform& t, Quat end, float d) {
    return Wrap(Make(t, LocalRotation(t), Curve::Slerp, detail::ToLanes(end), d));
}
// The plug reads and writes quaternions while the target is in degrees, so EulerShortWay has to
// bridge the two. Plain Lerp would mix the units.
Tweener DORotate(Transform& t, Vec3 endDegrees, float d) {
    return Wrap(Make(t, WorldRotation(t), Curve::EulerShortWay, Vec4(endDegrees, 0), d));
}
Tweener DOLocalRotate(Transform& t, Vec3 endDegrees, float d) {
    return Wrap(Make(t, LocalRotation(t), Curve::EulerShortWay, Vec4(endDegrees, 0), d));
}

// The turn is described by axis and angle, so the target stays empty. This is what allows 720
// degrees to mean two full revolutions, which an end orientation cannot express.
Tweener DOTurn(Transform& t, Vec3 axis, float degrees, float d, Space space) {
    bool world = space == Space::World;
    TweenRecord* r =
        Make(t, world ? WorldRotation(t) : LocalRotation(t), Curve::AddAngle, Vec4{}, d);
    if (r) {
        r->values.axis = axis.Normalized();
        r->values.angle = degrees;
        // Must agree with the plug chosen above: a world axis goes with the world rotation, the
        // object's own axis with the local one.
        r->values.worldAxis = world;
    }
    return Wrap(r);
}

// The direction is taken between two world positions, so the result drives the world rotation
// whatever the parent's orientation. The end is fixed here, but the start rotation is still read
// when the tween starts.
Tweener DOLookAt(Transform& t, Vec3 worldPoint, float d, Vec3 up) {
    Quat facing = Quat::LookRotation(worldPoint - t.Position(), up);
    return Wrap(Make(t, WorldRotation(t), Curve::Slerp, detail::ToLanes(facing), d));
}

Tweener DOScale(Transform& t, Vec3 end, float d) {
    return Move(t, LocalScale(t), end, d);
}
// One factor for all axes: 2 gives the target (2, 2, 2).
Tweener DOScale(Transform& t, float end, float d) {
    return Move(t, LocalScale(t), {end, end, end}, d);
}
Tweener DOScaleX(Transform& t, float x, float d) {
    return MoveAxis(t, LocalScale(t), 0, x, d);
}
Tweener DOScaleY(Transform& t, float y, float d) {
    return MoveAxis(t, LocalScale(t), 1, y, d);
}
Tweener DOScaleZ(Transform& t, float z, float d) {
    return MoveAxis(t, LocalScale(t), 2, z, d);
}

// The target lanes carry the first swing as an offset, not a place to end at.
Tweener DOPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, LocalPosition(t), Curve::Punch, punch, d, vibrato, elasticity);
}
Tweener DOPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, LocalScale(t), Curve::Punch, punch, d, vibrato, elasticity);
}
// Needs its own curve because the swing is in degrees while the plug's lanes are a quaternion.
Tweener DOPunchRotation(Transform& t, Vec3 punchDegrees, float d, int vibrato, float elasticity) {
    return Punch(t, LocalRotation(t), Curve::PunchEuler, punchDegrees, d, vibrato, elasticity);
}

Sequence DOJump(Transform& t, Vec3 end, float power, int jumps, float d) {
    return Jump(t, WorldPosition(t), end, power, jumps, d);
}
Sequence DOLocalJump(Transform& t, Vec3 end, float power, int jumps, float d) {
    return Jump(t, LocalPosition(t), end, power, jumps, d);
}

}  // namespace engine
