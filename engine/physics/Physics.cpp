#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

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

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return Raycast(ray, maxDistance, layerMask, {});
}

namespace {

bool Casts(const Collider& collider, uint32_t layerMask, const Scene* scene) {
    return (layerMask & Physics::LayerBit(collider.Layer())) && collider.IsActiveAndEnabled() &&
           InScene(collider, scene);
}

// A collider whose ball the ray may meet, with a distance along the ray that no point of the
// ball is nearer than, and its place in creation order.
struct Candidate {
    Collider* collider;
    float reach;
    size_t order;
};

// |P - O| >= |C - O| - r for every point P of the ball, and the distance is |P - O| / |d|. The
// slack keeps rounding on the near side: a reach too short costs an exact test, never a hit.
// `toCenter` is the ball's centre less the ray's origin, `length` the ray direction's length.
float Reach(Vec3 toCenter, float length, float radius) {
    const float reach = (toCenter.Length() * (1 - 1e-4f) - radius - 1e-4f) / length;
    return std::max(reach, 0.0f);  // NaN stays NaN
}

float Reach(const Ray& ray, const Collider::WorldBall& ball) {
    return Reach(ball.center - ray.origin, ray.direction.Length(), ball.radius);
}

// Where the ray enters the slab of local heights the shape keeps to: a thin tile's ball reaches
// far above and below it, its slab does not. The slack keeps rounding on the near side.
float SlabReach(const Ray& ray, float reach, const Collider::Slab& slab) {
    const float height = Vec3::Dot(slab.row, ray.origin) + slab.offset;
    const float climb = Vec3::Dot(slab.row, ray.direction);
    if (!(std::fabs(climb) > 1e-12f)) return reach;  // level with the slab, or not a number
    const float enter = ((climb > 0 ? slab.lo : slab.hi) - height) / climb;
    const float slabReach = enter - std::fabs(enter) * 1e-4f - 1e-4f;
    return std::isfinite(slabReach) ? std::max(reach, slabReach) : reach;
}

// The walk in creation order, as every cast worked once: the nearest hit, ties to the collider
// created first. `accept` only decides between the hits that would be the nearest.
std::optional<RaycastHit> InCreationOrder(std::span<const Candidate> candidates, const Ray& ray,
                                          float maxDistance,
                                          const std::function<bool(const Collider&)>& accept) {
    std::optional<RaycastHit> nearest;
    for (const Candidate& c : candidates) {
        auto hit = c.collider->RaycastWithHit(ray, nearest ? nearest->distance : maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance) &&
            (!accept || accept(*c.collider)))
            nearest = hit;
    }
    return nearest;
}

// The same hit found nearest reach first, stopping once no ball left can come nearer than the
// nearest hit: a ray through a tall stack tests a few tiles rather than every one it passes.
// A NaN anywhere makes the order matter, and then the candidates are walked as they were made.
std::optional<RaycastHit> Nearest(std::vector<Candidate>& candidates, const Ray& ray,
                                  float maxDistance,
                                  const std::function<bool(const Collider&)>& accept) {
    const auto inOrder = [&] {
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
        return InCreationOrder(candidates, ray, maxDistance, accept);
    };
    for (const Candidate& c : candidates)
        if (std::isnan(c.reach)) return inOrder();
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.reach < b.reach || (a.reach == b.reach && a.order < b.order);
    });
    std::optional<RaycastHit> nearest;
    size_t nearestOrder = 0;
    for (const Candidate& c : candidates) {
        if (nearest && c.reach > nearest->distance) break;
        auto hit = c.collider->RaycastWithHit(ray, nearest ? nearest->distance : maxDistance);
        if (!hit) continue;
        if (std::isnan(hit->distance)) return inOrder();
        if (nearest && (hit->distance > nearest->distance ||
                        (hit->distance == nearest->distance && c.order > nearestOrder)))
            continue;
        if (accept && !accept(*c.collider)) continue;
        nearest = hit;
        nearestOrder = c.order;
    }
    return nearest;
}

// One list per nesting depth, kept between casts: a cast allocates nothing once it has grown.
class Scratch {
public:
    Scratch() : _list(std::move(Spare())) { _list.clear(); }
    ~Scratch() { Spare() = std::move(_list); }
    std::vector<Candidate>& List() { return _list; }

private:
    static std::vector<Candidate>& Spare() {
        static std::vector<Candidate> spare;
        return spare;
    }
    std::vector<Candidate> _list;
};

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           const std::function<bool(const Collider&)>& accept) {
    const Scene* scene = SceneManager::Active();
    Scratch scratch;
    std::vector<Candidate>& candidates = scratch.List();
    const std::vector<Collider*>& all = Collider::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Collider* collider = all[i];
        if (!Casts(*collider, layerMask, scene)) continue;
        const Collider::WorldBall ball = collider->BoundsInWorld();
        if (Collider::MayMeet(ray, maxDistance, ball))
            candidates.push_back({collider, Reach(ray, ball), i});
    }
    return Nearest(candidates, ray, maxDistance, accept);
}

RaycastBatch::RaycastBatch(uint32_t layerMask) {
    const Scene* scene = SceneManager::Active();
    for (Collider* collider : Collider::All())
        if (Casts(*collider, layerMask, scene))
            _entries.push_back({collider, collider->BoundsInWorld(), collider->SlabInWorld()});
}

std::optional<RaycastHit> RaycastBatch::Raycast(
    const Ray& ray, float maxDistance, const std::function<bool(const Collider&)>& accept) const {
    Scratch scratch;
    std::vector<Candidate>& candidates = scratch.List();
    // What depends on the ray alone is worked out once, and each ball's offset once for both
    // its test and its reach: the same candidates with the same reaches, bit for bit.
    const float sqrLength = ray.direction.SqrMagnitude();
    const float length = ray.direction.Length();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        const Vec3 toCenter = e.ball.center - ray.origin;
        if (!Collider::MayMeet(ray, sqrLength, toCenter, maxDistance, e.ball.radius)) continue;
        const float reach = Reach(toCenter, length, e.ball.radius);
        candidates.push_back({e.collider, e.slab ? SlabReach(ray, reach, *e.slab) : reach, i});
    }
    return Nearest(candidates, ray, maxDistance, accept);
}

// What a step moves: the active bodies of the scene by kind and the springs between them that
// pull (a spring between kinematic ends moves nothing: tiles spend whole player actions with
// their soft bodies held kinematic), each in creation order. Which those are changes only with
// the hierarchy, a body's kind or a spring's ends, so the lists are built again only after such
// a change.
struct Physics::StepLists {
    struct Spring {
        SpringJoint* joint;
        Rigidbody* body;
        Rigidbody* other;  // null: pulled toward a point in world space
    };
    const Scene* scene = nullptr;
    uint64_t version = ~uint64_t(0);
    uint64_t builds = 0;
    std::vector<Rigidbody*> kinematic, dynamic;
    std::vector<Spring> springs;
    // The kinematic bodies that may move, in no order. One that has not moved over a step
    // sleeps: its transform is watched and a change there or above wakes it for the next step.
    // Its velocity stays the zero its last step gave it, as every step would give it.
    std::vector<Rigidbody*> awake;
    // Every live spring with the bodies it joins, as they were at the last change of bodies
    // and springs: while none comes or goes, those are the same live objects.
    struct Joined {
        SpringJoint* joint;
        Rigidbody* body;   // null: none on its object
        Rigidbody* other;  // null: a point in world space
        bool lost;         // its connected body was destroyed
    };
    uint64_t roster = ~uint64_t(0);
    std::vector<Joined> joined;
};

Physics::StepLists& Physics::Lists(const Scene* scene) {
    static auto* lists = [] {
        Transform::WatchedChanged = [](void* watcher) {
            auto* body = static_cast<Rigidbody*>(watcher);
            if (body->IsKinematic())
                Lists(nullptr).awake.push_back(body);
            else
                body->WakeUp();
        };
        return new StepLists();  // never destroyed, like the registries
    }();
    if (!scene || (lists->scene == scene && lists->version == GameObject::HierarchyVersion()))
        return *lists;
    lists->scene = scene;
    lists->version = GameObject::HierarchyVersion();
    const uint64_t build = ++lists->builds;
    lists->kinematic.clear();
    lists->dynamic.clear();
    lists->awake.clear();
    for (Rigidbody* body : Rigidbody::All()) {
        const bool listed = Takes(body, scene);
        // Asleep, kinematic and still watched, a body has not moved since it fell asleep (its
        // velocity the zero that every step would give it): it sleeps on. Every other starts
        // awake.
        const bool sleepsOn = listed && body->IsKinematic() && body->_asleep && body->_tracking &&
                              body->transform().Watches(body);
        if (!sleepsOn) {
            body->transform().Unwatch(body);
            body->_asleep = false;
        }
        body->_resting = body->_springBound = false;
        body->_springs = 0;
        body->_heldBy = nullptr;
        body->_resters.clear();
        if (!listed) continue;
        (body->IsKinematic() ? lists->kinematic : lists->dynamic).push_back(body);
        body->_listedIn = build;
        if (body->IsKinematic() && !sleepsOn) lists->awake.push_back(body);
    }
    if (lists->roster != _roster) {
        lists->roster = _roster;
        lists->joined.clear();
        for (SpringJoint* joint : SpringJoint::All())
            lists->joined.push_back(
                {joint, joint->Body(), joint->ConnectedBody(), joint->LostConnectedBody()});
    }
    lists->springs.clear();
    for (const StepLists::Joined& joined : lists->joined) {
        SpringJoint* joint = joined.joint;
        if (joint->IsDestroying() || joined.lost) continue;
        Rigidbody* body = joined.body;
        Rigidbody* other = joined.other;
        if (!body || body->_listedIn != build || (other && other->_listedIn != build)) continue;
        if (body->IsKinematic() && (!other || other->IsKinematic())) continue;
        lists->springs.push_back({joint, body, other});
        ++body->_springs;
        body->_heldBy = other;
        if (body->IsKinematic() || (other && !other->IsKinematic())) {
            body->_springBound = true;
            if (other) other->_springBound = true;
        }
    }
    return *lists;
}

void Physics::ApplySprings(const StepLists& lists) {
    for (const StepLists::Spring& spring : lists.springs) {
        if (spring.body->_resting) continue;  // it pulls nothing, see Rest
        Vec3 force = spring.joint->CurrentForce(*spring.body);
        spring.body->_pulled = force != Vec3::Zero();
        if (!spring.body->IsKinematic()) spring.body->AddForce(force);
        if (spring.other && !spring.other->IsKinematic()) spring.other->AddForce(-force);
    }
}

void Physics::Simulate(float dt) {
    Check(dt >= 0, "a physics step cannot go back in time");
    const Scene* scene = SceneManager::Active();
    if (!scene || dt == 0) return;
    StepLists& lists = Lists(scene);
    // Nothing a step calls changes the hierarchy or a body's kind, so the lists hold for the
    // whole step.
    std::vector<Rigidbody*>& awake = lists.awake;
    for (size_t i = 0; i < awake.size();) {
        Rigidbody* body = awake[i];
        // Every body resting on this one feels its motion from this step on.
        for (Rigidbody* rester : body->_resters) rester->WakeUp();
        body->_resters.clear();
        if (body->TrackKinematicMotion(dt) && body->transform().Watch(body)) {
            body->_asleep = true;
            awake[i] = awake.back();
            awake.pop_back();
        } else {
            ++i;
        }
    }
    ApplySprings(lists);
    for (Rigidbody* body : lists.dynamic)
        if (!body->_resting && body->Integrate(dt, Gravity())) Rest(*body);
}

// A dynamic body that this step left as it was (at rest, nothing on it, no gravity) stays so
// while nothing it depends on changes, so the steps leave it out until then (WakeUp). What
// it depends on: its own settings, velocities and forces (each setter wakes it), its
// transform and those above it (watched), and its spring: at most one, which pulled nothing
// this step, to a kinematic body asleep (watched; it wakes its resters when it wakes) or to a
// point in the world, and whose settings wake it. A spring with a dynamic body at its other
// end, or whose body is kinematic, ties the two together, and neither rests.
void Physics::Rest(Rigidbody& body) {
    if (body._springBound || body._springs > 1 || (body._springs == 1 && body._pulled)) return;
    Rigidbody* holder = body._springs == 1 ? body._heldBy : nullptr;
    if (holder && !(holder->_asleep && holder->transform().Watches(holder))) return;
    if (!body.transform().Watch(&body)) return;
    body._resting = true;
    if (holder) holder->_resters.push_back(&body);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    Check(a && b, "Physics::IgnoreCollision needs two colliders");
    if (ignore) {
        a->Ignore(b);
        b->Ignore(a);
    } else {
        a->Unignore(b);
        b->Unignore(a);
    }
}

bool Physics::IsIgnoring(const Collider* a, const Collider* b) {
    if (a->_ignoreGroup && a->_ignoreGroup == b->_ignoreGroup) return true;
    return std::find(a->_ignored.begin(), a->_ignored.end(), b) != a->_ignored.end();
}

void InstallPhysicsHooks(FrameHooks& hooks) {
    hooks.physicsStep = [](float fixedDeltaTime) { Physics::Simulate(fixedDeltaTime); };
    hooks.physicsAutoSimulation = [] { return Physics::AutoSimulation(); };
}

}  // namespace engine
