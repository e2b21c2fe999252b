#pragma once
// A point mass that Physics moves. Its position is its object's world position: the transform
// is read at every step and written back after it, so moving the object (or its parent) moves
// the body. A kinematic body is never integrated; it is moved through its transform and its
// velocity is taken from that motion, which drives the springs connected to it. A dynamic body
// integrates gravity, forces and springs with semi-implicit Euler, one sub-step per step.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// World axes a dynamic body may not move along or turn about.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
// Whether every flag of `flags` is set in `set`.
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) ==
           static_cast<uint32_t>(flags);
}

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // metres per second squared, over the next step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    Vec3 Position() const { return transform().Position(); }
    // Puts the body there at once; a kinematic body gains no velocity from this jump.
    void SetPosition(Vec3 position);
    // Moves the body through its transform; a kinematic body's springs feel the motion.
    void MovePosition(Vec3 position) { transform().SetPosition(position); }
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // A kinematic body's velocity is its transform's motion over the last step.
    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 radiansPerSecond) {
        _angularVelocity = radiansPerSecond;
        _resting = false;
    }

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) {
        _useGravity = useGravity;
        _resting = false;
    }
    // Each step the velocity is divided by 1 + drag * dt (the angular one by angular drag).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints) {
        _constraints = constraints;
        _resting = false;
    }

    // A dynamic body at rest is left out of the steps until something it depends on changes:
    // its transform or one above it, a velocity, a force, a setting, the body its spring
    // holds it to, or that spring. This brings it back into the next step.
    void WakeUp() { _resting = false; }

    // Not being destroyed and on an object active in the hierarchy.
    bool IsActive() const;
    // Every live body, in creation order.
    static const std::vector<Rigidbody*>& All() { return Registry().All(); }

protected:
    void OnAttached() override;

private:
    friend class Physics;
    void AccumulateForce(Vec3 force) { _force += force; }
    // Takes the velocity of a kinematic body from its motion since the last step; true when it
    // has not moved (its velocity is zero).
    bool TrackKinematicMotion(float dt);
    // True when the body is at rest with nothing on it, which the step leaves as it is.
    bool Integrate(float dt, Vec3 gravity);

    // Never destroyed, so a scene still loaded at exit can unregister.
    static ComponentRegistry<Rigidbody>& Registry();  // creation order
    size_t _registrySlot = 0;

    Vec3 _velocity, _angularVelocity;
    Vec3 _force, _acceleration;  // gathered for the next step
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _tracking = false;  // a kinematic body has a position from the last step
    uint64_t _listedIn = 0;  // the last build of Physics' lists of moving bodies that had it
    Vec3 _trackedPosition;
    // What the tracked position was worked out from: the local position and the parent's world
    // matrix, by its stamp. Both the same, the body has not moved.
    Vec3 _trackedLocalPosition;
    const Transform* _trackedParent = nullptr;
    uint64_t _trackedParentStamp = 0;
    bool _asleep = false;  // a kinematic body at rest, left out of the steps until it moves
    // A dynamic body at rest (see WakeUp), and what Physics' lists say about it: the springs
    // it is the body of, whether another end is dynamic (then it never rests alone), the
    // other end of its one spring, and whether that spring pulled at the last step.
    bool _resting = false;
    bool _springBound = false;
    bool _pulled = false;
    int _springs = 0;
    Rigidbody* _heldBy = nullptr;
    // Dynamic bodies resting on this kinematic one: they wake when it does.
    std::vector<Rigidbody*> _resters;
};

}  // namespace engine
