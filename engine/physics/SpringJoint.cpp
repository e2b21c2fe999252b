/*
 * Works out the pull of a damped spring and keeps it until something it was made from changes.
 * CurrentForce returns the memo when RemembersForce accepts it, and otherwise runs Pull and
 * refills it. Setters go through Forget, which drops the memo and wakes the ends.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Error.h"
#include "engine/physics/Physics.h"

namespace engine {

ComponentRegistry<SpringJoint>& SpringJoint::Registry() {
    static auto* registry = new ComponentRegistry<SpringJoint>(&SpringJoint::_registrySlot);
    return *registry;
}

void SpringJoint::OnAttached() {
    ListByActivity();
    Registry().Add(this);
    GameObject::NoteHierarchyChange();
    Physics::NoteRosterChange();
}

SpringJoint::~SpringJoint() {
    Registry().Remove(this);
    GameObject::NoteHierarchyChange();
    Physics::NoteRosterChange();
}

void SpringJoint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    // Tells a joint whose connected body was destroyed from one tied to a world point, since the
    // reference is null in both.
    _connected = body != nullptr;
    Forget();
    GameObject::NoteHierarchyChange();  // the physics step lists springs by their ends
    Physics::NoteRosterChange();
}

Rigidbody* SpringJoint::Body() const {
    if (Rigidbody* body = _body.Get()) return body;  // one look at the body's lifetime, not two
    _body = GetComponent<Rigidbody>();
    return _body.Get();
}

void SpringJoint::SetRestLength(float length) {
    Check(length >= 0, "a spring's rest length cannot be negative");
    _restLength = length;
    Forget();
}

void SpringJoint::SetSpring(float spring) {
    Check(spring >= 0, "a spring's stiffness cannot be negative");
    _spring = spring;
    Forget();
}

void SpringJoint::SetDamper(float damper) {
    Check(damper >= 0, "a spring's damper cannot be negative");
    _damper = damper;
    Forget();
}

void SpringJoint::Forget() {
    // Clearing this one field is enough: RemembersForce compares it with the address of a real
    // body, so null never matches.
    _memo.body = nullptr;
    if (Rigidbody* body = _body.Get()) body->WakeUp();
    if (Rigidbody* other = _connectedBody.Get()) other->WakeUp();
}

namespace {

// Bitwise, so 0 and -0 differ, which only costs a recompute, while a NaN matches itself.
bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool SpringJoint::RemembersForce(const Rigidbody& body) const {
    const Rigidbody* other = _connectedBody.Get();
    const uint64_t bodyStamp = body.transform().WorldStamp();
    // A stamp of 0 is never taken as a match, even against a stored 0.
    if (_memo.body != &body || _memo.other != other || bodyStamp == 0 ||
        bodyStamp != _memo.bodyStamp || !SameBits(body.Velocity(), _memo.bodyVelocity))
        return false;
    if (!other) return true;
    const uint64_t otherStamp = other->transform().WorldStamp();
    return otherStamp != 0 && otherStamp == _memo.otherStamp &&
           SameBits(other->Velocity(), _memo.otherVelocity);
}

Vec3 SpringJoint::CurrentForce(const Rigidbody& body) const {
    if (RemembersForce(body)) return _memo.force;
    const Rigidbody* other = _connectedBody.Get();
    const Vec3 force = Pull(body, other);
    // The pull made both matrices current, so their stamps name what it read.
    _memo = {&body,
             other,
             body.transform().WorldStamp(),
             other ? other->transform().WorldStamp() : 0,
             body.Velocity(),
             other ? other->Velocity() : Vec3::Zero(),
             force};
    return force;
}

Vec3 SpringJoint::Pull(const Rigidbody& body, const Rigidbody* other) const {
    Vec3 from = body.transform().TransformPoint(_anchor);
    Vec3 to = other ? other->transform().TransformPoint(_connectedAnchor) : _connectedAnchor;
    Vec3 stretch = to - from;
    Vec3 relativeVelocity = (other ? other->Velocity() : Vec3::Zero()) - body.Velocity();
    // With spring 10 and damper 0.2, a stretch of (2,0,0) and relative velocity (0,1,0) give
    // (20,0.2,0).
    if (_restLength <= 0) return stretch * _spring + relativeVelocity * _damper;
    float length = stretch.Length();
    if (length < 1e-6f) return Vec3::Zero();  // no line to push along
    Vec3 along = stretch / length;
    // Positive pulls this body towards the other anchor, negative pushes it away: spring 10, rest
    // length 2 and length 1.5 without motion give -5.
    float magnitude =
        _spring * (length - _restLength) + _damper * Vec3::Dot(relativeVelocity, along);
    return along * magnitude;
}

}  // namespace engine
