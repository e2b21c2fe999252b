#pragma once
// A hexagonal prism standing on its object's local y: flat hexagonal top and bottom, six upright
// sides. Seen from above (+y, with +x to the right and +z up the page) a Pointy hexagon has a
// corner toward +z and a Flat one has a side toward +z. The circumradius runs from the centre
// to a corner; the distance to a side is circumradius * sqrt(3) / 2.
#include <array>

#include "engine/physics/Collider.h"

namespace engine {

enum class HexOrientation { Pointy, Flat };

class HexPrismCollider : public Collider {
public:
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) {
        _center = center;
        Reshaped();
    }
    float Circumradius() const { return _circumradius; }
    void SetCircumradius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    HexOrientation Orientation() const { return _orientation; }
    void SetOrientation(HexOrientation orientation) {
        _orientation = orientation;
        Reshaped();
    }

protected:
    std::optional<LocalHit> IntersectLocal(Vec3 origin, Vec3 direction) const override;
    LocalBall Bounds() const override {
        return {_center, std::sqrt(_circumradius * _circumradius + _height * _height * 0.25f)};
    }
    std::optional<HeightRange> Heights() const override {
        return HeightRange{_center.y - _height * 0.5f, _center.y + _height * 0.5f};
    }

private:
    void Reshaped() {
        _facesStale = true;
        ShapeChanged();
    }

    Vec3 _center;
    float _circumradius = 0.5f;
    float _height = 0.2f;
    HexOrientation _orientation = HexOrientation::Pointy;
    // The eight faces in local space, kept while the shape stays as it is: every ray that may
    // meet the prism tests them.
    mutable std::array<Plane, 8> _faces;
    mutable bool _facesStale = true;
};

}  // namespace engine
