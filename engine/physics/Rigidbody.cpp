#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Error.h"
#include "engine/physics/Physics.h"

namespace engine {

ComponentRegistry<Rigidbody>& Rigidbody::Registry() {
    static auto* registry = new ComponentRegistry<Rigidbody>(&Rigidbody::_registrySlot);
    return *registry;
}

void Rigidbody::OnAttached() {
    ListByActivity();
    Registry().Add(this);
    GameObject::NoteHierarchyChange();
    Physics::NoteRosterChange();
}

Rigidbody::~Rigidbody() {
    transform().Unwatch(this);
    Registry().Remove(this);
    GameObject::NoteHierarchyChange();
    Physics::NoteRosterChange();
}

bool Rigidbody::IsActive() const {
    return !IsDestroying() && gameObject().ActiveInHierarchy();
}

void Rigidbody::SetPosition(Vec3 position) {
    transform().SetPosition(position);
    _tracking = false;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (_isKinematic) return;
    _resting = false;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
        case ForceMode::Impulse:
            _velocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _velocity += force;
            break;
    }
}

void Rigidbody::SetMass(float mass) {
    Check(mass > 0, "a rigid body's mass must be positive");
    _mass = mass;
    _resting = false;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    _velocity = velocity;
    _resting = false;
    // A sleeping body's velocity stays as the step after this one would make it: wake it.
    if (_asleep) {
        _asleep = false;
        GameObject::NoteHierarchyChange();
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    // The physics step lists its bodies by kind.
    if (kinematic != _isKinematic) GameObject::NoteHierarchyChange();
    _isKinematic = kinematic;
    _tracking = false;
    _force = _acceleration = Vec3::Zero();
}

void Rigidbody::SetDrag(float drag) {
    Check(drag >= 0, "a rigid body's drag cannot be negative");
    _drag = drag;
    _resting = false;
}

void Rigidbody::SetAngularDrag(float drag) {
    Check(drag >= 0, "a rigid body's angular drag cannot be negative");
    _angularDrag = drag;
    _resting = false;
}

namespace {

bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Most kinematic bodies rest from one step to the next (a soft body held still, a stack in its
// cell): their world position is not worked out again. It would be the same number, so the
// velocity would be exactly (p - p) / dt, a zero; a position that is not finite is always redone.
bool Rigidbody::TrackKinematicMotion(float dt) {
    const Transform& t = transform();
    const Transform* parent = t.Parent();
    if (_tracking && parent == _trackedParent && Finite(_trackedPosition) &&
        SameBits(t.LocalPosition(), _trackedLocalPosition) &&
        (!parent || (parent->WorldStamp() != 0 && parent->WorldStamp() == _trackedParentStamp))) {
        _velocity = Vec3::Zero();
        return true;
    }
    Vec3 position = Position();
    _velocity = _tracking ? (position - _trackedPosition) / dt : Vec3::Zero();
    _trackedPosition = position;
    _tracking = true;
    _trackedLocalPosition = t.LocalPosition();
    _trackedParent = parent;
    _trackedParentStamp = parent ? parent->WorldStamp() : 0;
    return false;
}

namespace {

Vec3 WithoutFrozenAxes(Vec3 v, RigidbodyConstraints constraints, RigidbodyConstraints x,
                       RigidbodyConstraints y, RigidbodyConstraints z) {
    if (Has(constraints, x)) v.x = 0;
    if (Has(constraints, y)) v.y = 0;
    if (Has(constraints, z)) v.z = 0;
    return v;
}

}  // namespace

bool Rigidbody::Integrate(float dt, Vec3 gravity) {
    using C = RigidbodyConstraints;
    // At rest with nothing on it (every number a positive zero, no gravity), the step below
    // gives each number back bit for bit: a resting soft body is left as it is.
    if (!_useGravity && SameBits(_force, Vec3::Zero()) && SameBits(_acceleration, Vec3::Zero()) &&
        SameBits(_velocity, Vec3::Zero()) && SameBits(_angularVelocity, Vec3::Zero()))
        return true;
    Vec3 acceleration = _force / _mass + _acceleration + (_useGravity ? gravity : Vec3::Zero());
    _force = _acceleration = Vec3::Zero();

    // Semi-implicit Euler: the new velocity moves the body.
    _velocity = (_velocity + acceleration * dt) / (1 + _drag * dt);
    _velocity = WithoutFrozenAxes(_velocity, _constraints, C::FreezePositionX, C::FreezePositionY,
                                  C::FreezePositionZ);
    if (_velocity != Vec3::Zero()) transform().SetPosition(Position() + _velocity * dt);

    _angularVelocity =
        WithoutFrozenAxes(_angularVelocity / (1 + _angularDrag * dt), _constraints,
                          C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    float speed = _angularVelocity.Length();
    if (speed > 1e-9f) {
        Quat turn = Quat::AngleAxis(speed * dt * Rad2Deg, _angularVelocity / speed);
        transform().SetRotation(turn * transform().Rotation());
    }
    return false;
}

}  // namespace engine
