#pragma once
// A damped spring from this object's Rigidbody to a connected body (or to a fixed point in
// world space when there is none). Each end is an anchor: `anchor` in this body's local space,
// `connectedAnchor` in the connected body's local space (in world space without one). The pull
// acts on both bodies, equal and opposite; a kinematic end is not pushed but its motion is felt
// through the damper. No torque: a spring moves bodies, it does not turn them.
//
// With a rest length of 0 the spring pulls the anchors together in every direction and damps
// all their relative motion, which makes a rest offset: put the offset in `connectedAnchor`.
// With a longer rest length it keeps the anchors that far apart along the line between them and
// damps motion along that line only.
#include <cstdint>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class SpringJoint : public Component {
public:
    ~SpringJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    // Null: the connected anchor is a point in world space.
    void SetConnectedBody(Rigidbody* body);
    // The connected body has been destroyed since: the joint pulls no more.
    bool LostConnectedBody() const { return _connected && !_connectedBody; }
    Vec3 Anchor() const { return _anchor; }
    void SetAnchor(Vec3 local) {
        _anchor = local;
        Forget();
    }
    Vec3 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec3 point) {
        _connectedAnchor = point;
        Forget();
    }
    float RestLength() const { return _restLength; }
    void SetRestLength(float length);
    // Newtons per metre of stretch.
    float Spring() const { return _spring; }
    void SetSpring(float spring);
    // Newtons per metre per second of relative motion.
    float Damper() const { return _damper; }
    void SetDamper(float damper);

    // The body on this object, or null.
    Rigidbody* Body() const;
    // The force on this object's body now (the connected body gets its opposite).
    Vec3 CurrentForce(const Rigidbody& body) const;
    // Whether the last force is given back as it was, nothing it is made from having changed.
    bool RemembersForce(const Rigidbody& body) const;

    // Every live joint, in creation order.
    static const std::vector<SpringJoint*>& All() { return Registry().All(); }

protected:
    void OnAttached() override;

private:
    // Never destroyed, so a scene still loaded at exit can unregister.
    static ComponentRegistry<SpringJoint>& Registry();  // creation order
    size_t _registrySlot = 0;
    Vec3 Pull(const Rigidbody& body, const Rigidbody* other) const;
    // A setting changed: the last force is no longer what the spring pulls, and a body at
    // rest on it has to feel the new one.
    void Forget();

    // The last force and what it was made from: both ends' world matrices (by their stamps) and
    // velocities. Springs at rest between bodies at rest pull the same every step, and most of
    // a board's springs are at rest; the same inputs give the same numbers, so it is kept.
    struct Memo {
        const Rigidbody* body = nullptr;  // null: nothing kept
        const Rigidbody* other = nullptr;
        uint64_t bodyStamp = 0, otherStamp = 0;
        Vec3 bodyVelocity, otherVelocity;
        Vec3 force;
    };
    mutable Memo _memo;

    mutable Ref<Rigidbody> _body;  // found on first use, found again once it is gone
    Ref<Rigidbody> _connectedBody;
    Vec3 _anchor, _connectedAnchor;
    float _restLength = 0;
    float _spring = 10;
    float _damper = 0.2f;
    bool _connected = false;
};

}  // namespace engine
