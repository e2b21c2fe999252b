#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/core/Error.h"

namespace engine {

ComponentRegistry<SpringJoint>& SpringJoint::Registry() {
    static auto* registry = new ComponentRegistry<SpringJoint>(&SpringJoint::_registrySlot);
    return *registry;
}

void SpringJoint::OnAttached() {
    ListByActivity();
    Registry().Add(this);
    GameObject::NoteHierarchyChange();
}

SpringJoint::~SpringJoint() {
    Registry().Remove(this);
    GameObject::NoteHierarchyChange();
}

Rigidbody* SpringJoint::Body() const {
    if (!_body) _body = GetComponent<Rigidbody>();
    return _body.Get();
}

void SpringJoint::SetRestLength(float length) {
    Check(length >= 0, "a spring's rest length cannot be negative");
    _restLength = length;
}

void SpringJoint::SetSpring(float spring) {
    Check(spring >= 0, "a spring's stiffness cannot be negative");
    _spring = spring;
}

void SpringJoint::SetDamper(float damper) {
    Check(damper >= 0, "a spring's damper cannot be negative");
    _damper = damper;
}

Vec3 SpringJoint::CurrentForce(const Rigidbody& body) const {
    Rigidbody* other = _connectedBody.Get();
    Vec3 from = body.transform().TransformPoint(_anchor);
    Vec3 to = other ? other->transform().TransformPoint(_connectedAnchor) : _connectedAnchor;
    Vec3 stretch = to - from;
    Vec3 relativeVelocity = (other ? other->Velocity() : Vec3::Zero()) - body.Velocity();
    if (_restLength <= 0) return stretch * _spring + relativeVelocity * _damper;
    float length = stretch.Length();
    if (length < 1e-6f) return Vec3::Zero();  // no line to push along
    Vec3 along = stretch / length;
    float magnitude =
        _spring * (length - _restLength) + _damper * Vec3::Dot(relativeVelocity, along);
    return along * magnitude;
}

}  // namespace engine
