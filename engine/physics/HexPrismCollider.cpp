#include "engine/physics/HexPrismCollider.h"

#include <array>

#include "engine/core/Error.h"

namespace engine {

namespace {

// Side normals point between corners: a Pointy hexagon's corners sit at 30 + 60k degrees from +x
// toward +z, so its sides face 0 + 60k; a Flat one's the other way round. Worked out once: every
// ray tests every prism it passes.
std::array<Vec3, 6> MakeSideNormals(HexOrientation orientation) {
    std::array<Vec3, 6> normals;
    float firstSideDegrees = orientation == HexOrientation::Pointy ? 0.0f : 30.0f;
    for (int side = 0; side < 6; ++side) {
        float radians = (firstSideDegrees + 60.0f * side) * Deg2Rad;
        normals[side] = Vec3{std::cos(radians), 0, std::sin(radians)};
    }
    return normals;
}

const std::array<Vec3, 6>& SideNormals(HexOrientation orientation) {
    static const std::array<Vec3, 6> pointy = MakeSideNormals(HexOrientation::Pointy);
    static const std::array<Vec3, 6> flat = MakeSideNormals(HexOrientation::Flat);
    return orientation == HexOrientation::Pointy ? pointy : flat;
}

}  // namespace

void HexPrismCollider::SetCircumradius(float radius) {
    Check(radius >= 0, "a hex prism's circumradius cannot be negative");
    _circumradius = radius;
    Reshaped();
}

void HexPrismCollider::SetHeight(float height) {
    Check(height >= 0, "a hex prism's height cannot be negative");
    _height = height;
    Reshaped();
}

std::optional<Collider::LocalHit> HexPrismCollider::IntersectLocal(Vec3 origin,
                                                                   Vec3 direction) const {
    if (_facesStale) {
        _faces[0] = Plane(Vec3::Up(), _center + Vec3(0, _height * 0.5f, 0));
        _faces[1] = Plane(Vec3::Down(), _center - Vec3(0, _height * 0.5f, 0));
        float apothem = _circumradius * std::sqrt(3.0f) * 0.5f;
        const std::array<Vec3, 6>& normals = SideNormals(_orientation);
        for (int side = 0; side < 6; ++side)
            _faces[2 + side] = Plane(normals[side], _center + normals[side] * apothem);
        _facesStale = false;
    }
    return IntersectConvex(origin, direction, _faces);
}

}  // namespace engine
