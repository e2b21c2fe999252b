#pragma once
// An axis-aligned box in its object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) {
        _center = center;
        ShapeChanged();
    }
    // Full edge lengths; negative ones count as their size.
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size) {
        _size = size;
        ShapeChanged();
    }

protected:
    std::optional<LocalHit> IntersectLocal(Vec3 origin, Vec3 direction) const override;
    LocalBall Bounds() const override { return {_center, (_size * 0.5f).Length()}; }

private:
    Vec3 _center;
    Vec3 _size = Vec3::One();
};

}  // namespace engine
