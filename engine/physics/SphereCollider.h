#pragma once
// A sphere in its object's local space (an ellipsoid when the object is scaled unevenly).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) {
        _center = center;
        ShapeChanged();
    }
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::optional<LocalHit> IntersectLocal(Vec3 origin, Vec3 direction) const override;
    LocalBall Bounds() const override { return {_center, _radius}; }

private:
    Vec3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
