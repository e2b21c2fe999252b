#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Error.h"

namespace engine {

std::vector<Rigidbody*>& Rigidbody::Registry() {
    static auto* registry = new std::vector<Rigidbody*>();
    return *registry;
}

void Rigidbody::OnAttached() {
    Registry().push_back(this);
    GameObject::NoteHierarchyChange();
}

Rigidbody::~Rigidbody() {
    std::erase(Registry(), this);
    GameObject::NoteHierarchyChange();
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
}

void Rigidbody::SetKinematic(bool kinematic) {
    _isKinematic = kinematic;
    _tracking = false;
    _force = _acceleration = Vec3::Zero();
}

void Rigidbody::SetDrag(float drag) {
    Check(drag >= 0, "a rigid body's drag cannot be negative");
    _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    Check(drag >= 0, "a rigid body's angular drag cannot be negative");
    _angularDrag = drag;
}

void Rigidbody::TrackKinematicMotion(float dt) {
    Vec3 position = Position();
    _velocity = _tracking ? (position - _trackedPosition) / dt : Vec3::Zero();
    _trackedPosition = position;
    _tracking = true;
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

void Rigidbody::Integrate(float dt, Vec3 gravity) {
    using C = RigidbodyConstraints;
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
}

}  // namespace engine
