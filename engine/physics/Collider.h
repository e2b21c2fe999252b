#pragma once
// A shape on a game object that rays can hit. A shape is given in its object's local space and
// follows the object's world transform, scale included (a sphere on a squashed object is an
// ellipsoid). A ray that starts inside a collider does not hit it, so a ray cast from within a
// tile finds what lies beyond the tile. Every live collider sits on a class-wide list in
// creation order, which Physics walks.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;   // world space
    Vec3 normal;  // unit, world space, on the side the ray came from
    float distance = 0;
    Transform* transform = nullptr;  // the collider's
};

class Collider : public Component {
public:
    ~Collider() override;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // The layer of the object it is on.
    int Layer() const { return gameObject().Layer(); }
    // Enabled, not being destroyed and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The world distance along `ray` to where it enters this shape, if that is within
    // `maxDistance`. Ignores the enabled flag and activation: Physics::Raycast filters those.
    std::optional<float> Raycast(const Ray& ray, float maxDistance = INFINITY) const;
    // The same hit with its point and surface normal.
    std::optional<RaycastHit> RaycastWithHit(const Ray& ray, float maxDistance = INFINITY);

    // A ball in world space that holds the whole shape (an infinite radius holds anything),
    // kept while the transform and the shape stay as they are.
    struct WorldBall {
        Vec3 center;
        float radius = INFINITY;
    };
    WorldBall BoundsInWorld() const;
    // False only when the ray surely passes the ball by within `maxDistance`.
    static bool MayMeet(const Ray& ray, float maxDistance, const WorldBall& ball) {
        return MayMeet(ray, ray.direction.SqrMagnitude(), ball.center - ray.origin, maxDistance,
                       ball.radius);
    }
    // The same, for a caller that has the ray direction's squared length and the ball's centre
    // less the ray's origin at hand (a batch of balls against one ray).
    static bool MayMeet(const Ray& ray, float sqrLength, Vec3 toCenter, float maxDistance,
                        float radius) {
        // The nearest point to the centre on the ray's stretch origin + t * direction, t in
        // [0, maxDistance], the parameter the exact test uses.
        const float along =
            std::min(std::max(Vec3::Dot(toCenter, ray.direction) / sqrLength, 0.0f), maxDistance);
        const Vec3 gap = toCenter - ray.direction * along;
        return !(gap.SqrMagnitude() > radius * radius);  // a NaN gets the exact test
    }
    // The shape lies where lo <= y <= hi, y its local height: `y` as a function of world space
    // (y = Dot(row, p) + offset, a row of the world-to-local matrix). None for shapes without
    // a flat top and bottom worth the test.
    struct Slab {
        Vec3 row;
        float offset = 0, lo = 0, hi = 0;
    };
    std::optional<Slab> SlabInWorld() const;

    // Colliders that share a non-null group ignore each other, however many they are: a group
    // costs nothing per pair. `group` only names the group (a stack, say); it is never read.
    void SetIgnoreGroup(const void* group) { _ignoreGroup = group; }
    const void* IgnoreGroup() const { return _ignoreGroup; }
    // The colliders ignored one by one through Physics::IgnoreCollision (not through a group).
    size_t IgnoredPairCount() const { return _ignored.size(); }

    // Every live collider, in creation order.
    static const std::vector<Collider*>& All() { return Registry().All(); }

protected:
    struct LocalHit {
        float t;      // along the local direction, which need not be unit length
        Vec3 normal;  // local space, outward
    };
    // Where the line origin + t * direction (local space) enters the shape, for t >= 0.
    virtual std::optional<LocalHit> IntersectLocal(Vec3 origin, Vec3 direction) const = 0;
    // A ball, in local space, that holds the whole shape; an infinite radius holds anything.
    struct LocalBall {
        Vec3 center;
        float radius = INFINITY;
    };
    virtual LocalBall Bounds() const { return {}; }
    // The range of local heights the shape keeps to, when it is much flatter than its ball.
    struct HeightRange {
        float lo, hi;
    };
    virtual std::optional<HeightRange> Heights() const { return std::nullopt; }
    // Every setter that changes what Bounds gives calls this.
    void ShapeChanged() { _worldBallStamp = 0; }
    // The entry into the convex shape bounded by `faces` (normals outward).
    static std::optional<LocalHit> IntersectConvex(Vec3 origin, Vec3 direction,
                                                   std::span<const Plane> faces);
    void OnAttached() override;

private:
    struct WorldHit {
        float distance;
        Vec3 normal;
    };
    std::optional<WorldHit> CastWorld(const Ray& ray, float maxDistance) const;
    // False only when the ray surely passes the shape by within `maxDistance`: a test of its
    // bounding ball that spares most colliders a ray meets the exact one.
    bool MayHit(const Ray& ray, float maxDistance) const;

    friend class Physics;
    void Ignore(Collider* other);
    void Unignore(Collider* other);

    // Never destroyed, so a scene still loaded at exit can unregister.
    static ComponentRegistry<Collider>& Registry();  // creation order
    size_t _registrySlot = 0;
    bool _enabled = true;
    // The colliders this one ignores, each of which lists this one too.
    std::vector<Collider*> _ignored;
    const void* _ignoreGroup = nullptr;
    mutable WorldBall _worldBall;
    mutable uint64_t _worldBallStamp = 0;  // the transform's world stamp it was worked out at
    mutable Vec3 _scale;                   // the transform's lossy scale, at the stamp below
    mutable uint64_t _scaleStamp = 0;
};

}  // namespace engine
