#pragma once
// The procedural shapes the game draws, as plain triangle lists (no GL here; the window backend
// uploads them). Every shape is in its object's local space with +y up, flat-shaded or smooth
// as fits it, triangles wound so that (b - a) x (c - a) points out of the surface.
//
// Sizes fill the bounds Mesh::Builtin gives each kind, which the game reads headless:
//   HexCellPlate   pointy-top hexagon (a corner toward +z), circumradius 0.5, 0.1 thick,
//                  standing on y = 0
//   HexTilePrism   pointy-top, circumradius 0.46, 0.1 tall, standing on y = 0, with a bevelled
//                  top rim and a bottom cap (a tile shows its underside while it tumbles); its top
//                  face carries uv in [0, 1] across the hexagon for the colour's symbol
//   Ball           sphere of radius 0.5
//   Butterfly      a flat body along z and two double-sided wings in the xz plane, 1 across
//   Arrow          flat arrow lying in the xz plane pointing along +x, 1 long, 0.3 wide,
//                  0.1 thick
//   PreviewMarker  flat hexagonal ring on the xz plane, circumradius 0.5, 0.02 thick
//   Hammer         handle along y, head along x on top: 0.6 x 1 x 0.3 around the origin
//   Coin           disc facing -z, radius 0.5, 0.1 thick
//   Quad           1 x 1 square in the xy plane facing -z (toward a camera looking along +z),
//                  uv in [0, 1] across it (u along +x, v along +y) for a material's sprite
// Other faces carry uv (-1, -1).
#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv{-1, -1};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle

    Bounds LocalBounds() const;
};

namespace MeshGeometry {

inline constexpr float TileCircumradius = 0.46f;
inline constexpr float TileHeight = 0.1f;
inline constexpr float CellCircumradius = 0.5f;
inline constexpr float CellHeight = 0.1f;

// The shape drawn for a mesh kind.
MeshData ForKind(MeshKind kind);

MeshData HexCellPlate();
MeshData HexTilePrism();
MeshData Ball();
MeshData Butterfly();
MeshData Arrow();
MeshData PreviewMarker();
MeshData Hammer();
MeshData Coin();
MeshData Quad();

// The corners of a pointy-top hexagon on the xz plane, counter-clockwise seen from above (+y):
// corner k at 30 + 60k degrees from +x toward +z.
std::vector<Vec2> HexCorners(float circumradius);

}  // namespace MeshGeometry
}  // namespace engine
