/*
 * Checks the generated triangle meshes against what the rest of the program relies on: the bounds
 * declared for each kind, outward winding, closed surfaces, symbol coordinates on the tile's top
 * and the hexagon's corner positions. Most tests build a mesh for each kind in a list, flatten its
 * index buffer into triangles and examine their cross products. A cross product carries both the
 * facing, through the winding order, and twice the area, through its length.
 */
#include "engine/render/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The tests of bounds and winding cover exactly the kinds listed here, so a new kind is not
// checked by them until it is added.
constexpr MeshKind AllKinds[] = {MeshKind::HexCell,   MeshKind::HexTile, MeshKind::Ball,
                                 MeshKind::Butterfly, MeshKind::Arrow,   MeshKind::PreviewMarker,
                                 MeshKind::Hammer,    MeshKind::Coin,    MeshKind::Quad};

struct Triangle {
    Vec3 a, b, c;
    Vec3 normal;  // the first vertex's
    // Swapping two corners reverses this vector, and its length is twice the triangle's area.
    Vec3 Facing() const { return Vec3::Cross(b - a, c - a); }
    Vec3 Centre() const { return (a + b + c) / 3.0f; }
};

std::vector<Triangle> Triangles(const MeshData& mesh) {
    std::vector<Triangle> out;
    // Adding 2 to the index, where subtracting from the unsigned size would wrap round for an
    // empty mesh, also skips an incomplete last triple.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        out.push_back({a.position, mesh.vertices[mesh.indices[i + 1]].position,
                       mesh.vertices[mesh.indices[i + 2]].position, a.normal});
    }
    return out;
}

// Twice the vector area of a surface: zero for a closed one, whatever its shape.
Vec3 VectorArea(const MeshData& mesh) {
    Vec3 sum;
    for (const Triangle& t : Triangles(mesh)) sum += t.Facing();
    return sum;
}

TEST(MeshGeometryTest, EveryShapeFillsTheBoundsTheGameReadsHeadless) {
    for (MeshKind kind : AllKinds) {
        SCOPED_TRACE(MeshKindName(kind));
        MeshData mesh = MeshGeometry::ForKind(kind);
        ASSERT_FALSE(mesh.indices.empty());
        // The declared bounds are available without building any geometry, so the two can drift
        // apart. A shape may be narrower than declared in x and z but must not stick out on any
        // axis.
        Bounds promised = Mesh::Builtin(kind)->localBounds, built = mesh.LocalBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(built.Min()[axis], promised.Min()[axis] - 1e-4f) << "axis " << axis;
            EXPECT_LE(built.Max()[axis], promised.Max()[axis] + 1e-4f) << "axis " << axis;
        }
        // Height is what stacking reads: the shape must fill it exactly.
        EXPECT_NEAR(built.Min().y, promised.Min().y, 1e-4f);
        EXPECT_NEAR(built.Max().y, promised.Max().y, 1e-4f);
    }
}

TEST(MeshGeometryTest, TrianglesFaceTheWayTheirNormalsPoint) {
    for (MeshKind kind : AllKinds) {
        SCOPED_TRACE(MeshKindName(kind));
        // The comparison is strict, so it rejects a triangle with no area as well as one wound the
        // wrong way.
        for (const Triangle& t : Triangles(MeshGeometry::ForKind(kind)))
            ASSERT_GT(Vec3::Dot(t.Facing(), t.normal), 0)
                << "at " << t.Centre().x << "," << t.Centre().y << "," << t.Centre().z;
    }
}

TEST(MeshGeometryTest, ConvexShapesFaceOutward) {
    for (MeshKind kind : {MeshKind::HexCell, MeshKind::HexTile, MeshKind::Ball, MeshKind::Coin}) {
        SCOPED_TRACE(MeshKindName(kind));
        MeshData mesh = MeshGeometry::ForKind(kind);
        // Seen from the centre of a convex shape, each face looks away. That does not hold for
        // shapes with hollows, which is why only convex kinds are listed here.
        Vec3 centre = mesh.LocalBounds().center;
        for (const Triangle& t : Triangles(mesh))
            ASSERT_GT(Vec3::Dot(t.Facing(), t.Centre() - centre), 0);
    }
}

TEST(MeshGeometryTest, SolidsAreClosedSoATumblingTileShowsItsUnderside) {
    // A missing face (the tile's bottom cap, say) leaves the vector area at that face's size.
    for (MeshKind kind : {MeshKind::HexCell, MeshKind::HexTile, MeshKind::Ball, MeshKind::Arrow,
                          MeshKind::PreviewMarker, MeshKind::Hammer, MeshKind::Coin}) {
        // The butterfly and the quad are left out of this list, as an open surface does not have a
        // vector area of zero.
        SCOPED_TRACE(MeshKindName(kind));
        EXPECT_LT(VectorArea(MeshGeometry::ForKind(kind)).Length(), 1e-4f);
    }
    // Two missing caps of equal size would cancel in the vector area, so the underside is also
    // measured by itself. Each cross product is halved to give the triangle's area, and the sum
    // must equal that of a regular hexagon, 3 * sqrt(3) / 2 times the squared circumradius.
    float downward = 0;
    for (const Triangle& t : Triangles(MeshGeometry::HexTilePrism()))
        if (t.normal.y < -0.99f) downward += t.Facing().Length() * 0.5f;
    float hexArea =
        1.5f * std::sqrt(3.0f) * MeshGeometry::TileCircumradius * MeshGeometry::TileCircumradius;
    EXPECT_NEAR(downward, hexArea, 1e-4f);
}

TEST(MeshGeometryTest, OnlyTheTileTopCarriesSymbolCoordinates) {
    MeshData tile = MeshGeometry::HexTilePrism();
    int onTop = 0;
    for (const MeshVertex& v : tile.vertices) {
        // A negative u marks a vertex that carries no symbol.
        if (v.uv.x < 0) continue;
        ++onTop;
        EXPECT_NEAR(v.position.y, MeshGeometry::TileHeight, 1e-5f);
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
        // uv follows the top face: +z (away from a camera in front of the board) is up.
        EXPECT_NEAR(v.uv.y - 0.5f, v.position.z / (2 * MeshGeometry::TileCircumradius), 1e-5f);
    }
    // Without this, a tile on which no vertex carried coordinates would pass, since the loop would
    // have skipped them all.
    EXPECT_GT(onTop, 0);
    for (MeshKind kind : {MeshKind::HexCell, MeshKind::Ball, MeshKind::Coin})
        for (const MeshVertex& v : MeshGeometry::ForKind(kind).vertices) EXPECT_LT(v.uv.x, 0);
}

TEST(MeshGeometryTest, PointyHexCornersMatchTheColliders) {
    // Corners are 60 degrees apart starting at 30, so corner 0 is at 30 degrees, corner 1 at 90
    // and corner 5 at 330. The second coordinate stands for world z.
    std::vector<Vec2> corners = MeshGeometry::HexCorners(1);
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_NEAR(corners[1].x, 0, 1e-6f);  // corner 1 at 90 degrees: toward +z
    EXPECT_NEAR(corners[1].y, 1, 1e-6f);
    // Flat sides face +x: the two corners beside it share x = sqrt(3) / 2.
    EXPECT_NEAR(corners[0].x, std::sqrt(3.0f) / 2, 1e-6f);
    EXPECT_NEAR(corners[5].x, std::sqrt(3.0f) / 2, 1e-6f);
}

}  // namespace
