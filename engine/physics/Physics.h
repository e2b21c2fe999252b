#pragma once
// The physics world of the current scene: nearest-hit ray casts over the colliders, and a step
// that moves rigid bodies under gravity, forces and springs. There is no collision response;
// pairs told to ignore each other are remembered for rules that ask. The engine steps physics
// in its fixed phase while automatic simulation is on (see InstallPhysicsHooks); with it off,
// Simulate() steps by hand.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

class Rigidbody;

class Physics {
public:
    static constexpr uint32_t AllLayers = ~0u;
    static constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

    // The nearest hit within `maxDistance` among enabled colliders on active objects of the
    // current scene whose layer is in `layerMask`. Ties go to the collider created first.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITY,
                                             uint32_t layerMask = AllLayers);
    // The same among the colliders `accept` takes: the others let the ray through. `accept`
    // changes nothing; it is asked only about colliders the ray hits nearer than the nearest
    // accepted so far.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                             const std::function<bool(const Collider&)>& accept);

    static bool AutoSimulation() { return _autoSimulation; }
    static void SetAutoSimulation(bool automatic) { _autoSimulation = automatic; }
    // One step of `dt` seconds for every active body of the current scene: kinematic bodies
    // take their velocity from their motion, springs pull, dynamic bodies integrate and their
    // transforms are written.
    static void Simulate(float dt);

    // Remembered until either collider is destroyed; the order of the two does not matter.
    // Each pair costs a look-up in both colliders' lists: for many colliders that all ignore
    // each other, give them one ignore group instead (Collider::SetIgnoreGroup).
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    // Ignored as a pair, or through one shared group.
    static bool IsIgnoring(const Collider* a, const Collider* b);

    static Vec3 Gravity() { return {0, -9.81f, 0}; }

private:
    friend class Rigidbody;
    friend class SpringJoint;
    // A body or a spring came or went, or a spring changed its ends: which body each spring
    // joins is looked up again at the next build of the step lists.
    static void NoteRosterChange() { ++_roster; }
    static inline uint64_t _roster = 0;

    struct StepLists;
    static StepLists& Lists(const Scene* scene);
    static void ApplySprings(const StepLists& lists);
    static void Rest(Rigidbody& body);

    static inline bool _autoSimulation = true;
};

// The colliders of the current scene a ray on `layerMask` can hit, as they stand. While nothing
// moves or switches (no frame runs), every ray cast with it finds what Physics::Raycast would
// find, in a fraction of the time: for many rays at one moment, an aim's points say.
class RaycastBatch {
public:
    explicit RaycastBatch(uint32_t layerMask = Physics::AllLayers);
    std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = INFINITY,
        const std::function<bool(const Collider&)>& accept = {}) const;

private:
    struct Entry {
        Collider* collider;
        Collider::WorldBall ball;
        std::optional<Collider::Slab> slab;
    };
    std::vector<Entry> _entries;  // in creation order, as Physics::Raycast walks them
};

// Plugs the physics step and the automatic-simulation switch into the frame loop.
void InstallPhysicsHooks(FrameHooks& hooks);

}  // namespace engine
