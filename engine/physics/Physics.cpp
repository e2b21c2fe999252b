#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>

#include "engine/core/Error.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

bool InScene(const Component& component, const Scene* scene) {
    return &component.gameObject().scene() == scene;
}

bool Takes(const Rigidbody* body, const Scene* scene) {
    return body && body->IsActive() && InScene(*body, scene);
}

void ApplySprings(const Scene* scene) {
    for (SpringJoint* joint : SpringJoint::All()) {
        if (joint->IsDestroying() || joint->LostConnectedBody() || !InScene(*joint, scene))
            continue;
        Rigidbody* body = joint->Body();
        Rigidbody* other = joint->ConnectedBody();
        if (!Takes(body, scene) || (other && !Takes(other, scene))) continue;
        // A spring between kinematic ends moves nothing: skip its force (tiles spend whole
        // player actions with their soft bodies held kinematic).
        if (body->IsKinematic() && (!other || other->IsKinematic())) continue;
        Vec3 force = joint->CurrentForce(*body);
        if (!body->IsKinematic()) body->AddForce(force);
        if (other && !other->IsKinematic()) other->AddForce(-force);
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    const Scene* scene = SceneManager::Active();
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Collider::All()) {
        if (!(layerMask & LayerBit(collider->Layer())) || !collider->IsActiveAndEnabled() ||
            !InScene(*collider, scene))
            continue;
        auto hit = collider->RaycastWithHit(ray, nearest ? nearest->distance : maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    }
    return nearest;
}

void Physics::Simulate(float dt) {
    Check(dt >= 0, "a physics step cannot go back in time");
    const Scene* scene = SceneManager::Active();
    if (!scene || dt == 0) return;
    // Bodies made during the step (there are no callbacks yet) would wait for the next one.
    std::vector<Rigidbody*> bodies;
    for (Rigidbody* body : Rigidbody::All())
        if (Takes(body, scene)) bodies.push_back(body);
    for (Rigidbody* body : bodies)
        if (body->IsKinematic()) body->TrackKinematicMotion(dt);
    ApplySprings(scene);
    for (Rigidbody* body : bodies)
        if (!body->IsKinematic()) body->Integrate(dt, Gravity());
}

std::set<Physics::Pair>& Physics::IgnoredPairs() {
    static auto* pairs = new std::set<Pair>();
    return *pairs;
}

Physics::Pair Physics::Ordered(const Collider* a, const Collider* b) {
    return std::less<const Collider*>()(a, b) ? Pair{a, b} : Pair{b, a};
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    Check(a && b, "Physics::IgnoreCollision needs two colliders");
    if (ignore)
        IgnoredPairs().insert(Ordered(a, b));
    else
        IgnoredPairs().erase(Ordered(a, b));
}

bool Physics::IsIgnoring(const Collider* a, const Collider* b) {
    return IgnoredPairs().count(Ordered(a, b)) != 0;
}

void Physics::Forget(const Collider* collider) {
    std::erase_if(IgnoredPairs(), [collider](const Pair& pair) {
        return pair.first == collider || pair.second == collider;
    });
}

void InstallPhysicsHooks(FrameHooks& hooks) {
    hooks.physicsStep = [](float fixedDeltaTime) { Physics::Simulate(fixedDeltaTime); };
    hooks.physicsAutoSimulation = [] { return Physics::AutoSimulation(); };
}

}  // namespace engine
