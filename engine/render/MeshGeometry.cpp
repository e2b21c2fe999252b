/*
 * Builds each shape as an unindexed-style triangle soup: every triangle appends three vertices of
 * its own, so neighbouring faces can keep different normals. The shape functions lay out 2D
 * outlines, a Frame places these in space, and Builder turns them into fans, walls and boxes that
 * all end in Triangle. Since Triangle settles the winding from the normals, callers need only get
 * the normals right, not the corner order.
 */
#include "engine/render/MeshGeometry.h"

#include <cmath>
#include <functional>

#include "engine/core/Error.h"

namespace engine {

Bounds MeshData::LocalBounds() const {
    // Without vertices there is no first position to start from. Starting at a real vertex, not at
    // zero, keeps the origin out of the box of a shape that does not reach it.
    if (vertices.empty()) return {};
    Vec3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = Vec3::Min(lo, v.position);
        hi = Vec3::Max(hi, v.position);
    }
    return Bounds::FromMinMax(lo, hi);
}

namespace MeshGeometry {

std::vector<Vec2> HexCorners(float circumradius) {
    std::vector<Vec2> corners;
    for (int k = 0; k < 6; ++k) {
        // With radius 0.5, corner 0 lies at about (0.433, 0.25) and corner 1, at 90 degrees, at
        // (0, 0.5): the point toward +z.
        float radians = (30.0f + 60.0f * k) * Deg2Rad;
        corners.push_back({circumradius * std::cos(radians), circumradius * std::sin(radians)});
    }
    return corners;
}

namespace {

// Places a 2D outline point (u, v) at depth w in the shape's own frame.
using Frame = std::function<Vec3(float u, float v, float w)>;

Vec3 OnXz(float u, float v, float w) {
    return {u, w, v};
}  // outline on the ground, w up
Vec3 OnXy(float u, float v, float w) {
    return {u, v, w};
}  // outline facing -z, w along z

std::vector<Vec2> Circle(float radius, int segments) {
    std::vector<Vec2> points;
    for (int i = 0; i < segments; ++i) {
        // The first point is not repeated at the end; Walls closes the outline by wrapping its
        // index.
        float radians = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({radius * std::cos(radians), radius * std::sin(radians)});
    }
    return points;
}

class Builder {
public:
    MeshData mesh;

    // One triangle, turned if need be so that its winding agrees with its vertices' normals.
    void Triangle(MeshVertex a, MeshVertex b, MeshVertex c) {
        Vec3 facing = Vec3::Cross(b.position - a.position, c.position - a.position);
        // In Quad the first three corners run counter-clockwise in x and y, so their cross product
        // points to +z while the normal is -z: the dot product is negative and b and c swap.
        if (Vec3::Dot(facing, a.normal + b.normal + c.normal) < 0) std::swap(b, c);
        // Tested before adding, so the largest index is 65534 and the casts below cannot wrap.
        Check(mesh.vertices.size() + 3 <= 65535, "a procedural mesh outgrew 16-bit indices");
        for (const MeshVertex& v : {a, b, c}) {
            mesh.indices.push_back(static_cast<uint16_t>(mesh.vertices.size()));
            mesh.vertices.push_back(v);
        }
    }

    // A flat fan from the first corner; the outline must be star-shaped around it.
    void Fan(const std::vector<Vec3>& corners, Vec3 normal, const std::vector<Vec2>& uvs = {}) {
        // When uvs are given there must be one for each corner, in the same order; otherwise the
        // vertices carry the (-1, -1) mark.
        auto vertex = [&](size_t i) {
            return MeshVertex{corners[i], normal, uvs.empty() ? Vec2{-1, -1} : uvs[i]};
        };
        // n corners give n - 2 triangles. Writing i + 1 on the left, not size() - 1 on the right,
        // keeps an empty outline from underflowing.
        for (size_t i = 1; i + 1 < corners.size(); ++i)
            Triangle(vertex(0), vertex(i), vertex(i + 1));
    }

    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) { Fan({a, b, c, d}, normal); }

    // A convex outline in the frame's (u, v) plane, extruded from w0 to w1.
    void Extrude(const std::vector<Vec2>& outline, float w0, float w1, const Frame& frame,
                 bool caps = true) {
        // The direction in which w grows, taken as a difference so that a frame's offset, such as
        // a box's centre, cancels out. The caps face outward only if w0 is below w1.
        Vec3 up = (frame(0, 0, 1) - frame(0, 0, 0)).Normalized();
        if (caps) {
            std::vector<Vec3> bottom, top;
            for (Vec2 p : outline) {
                bottom.push_back(frame(p.x, p.y, w0));
                top.push_back(frame(p.x, p.y, w1));
            }
            Fan(bottom, -up);
            Fan(top, up);
        }
        Walls(outline, w0, w1, frame);
    }

    void Walls(const std::vector<Vec2>& outline, float w0, float w1, const Frame& frame,
               bool inward = false) {
        // The average of the corners lies inside a convex outline, so it can tell the outer side
        // of each edge whichever way the outline winds.
        Vec2 centroid;
        for (Vec2 p : outline) centroid += p / static_cast<float>(outline.size());
        Vec3 centre = frame(centroid.x, centroid.y, (w0 + w1) * 0.5f);
        for (size_t i = 0; i < outline.size(); ++i) {
            Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
            Vec3 a = frame(p.x, p.y, w0), b = frame(q.x, q.y, w0);
            Vec3 c = frame(q.x, q.y, w1), d = frame(p.x, p.y, w1);
            Vec3 normal = Vec3::Cross(c - a, b - a).Normalized();
            // The edge's midpoint is at w0 and the centre halfway up, but that difference runs
            // along the wall, at right angles to the normal, and does not affect the sign.
            bool pointsOut = Vec3::Dot(normal, (a + b) * 0.5f - centre) > 0;
            // Flips when the normal points out and inward is wanted, or points in and outward is
            // wanted.
            if (pointsOut == inward) normal = -normal;
            Quad(a, b, c, d, normal);
        }
    }

    void Box(Vec3 centre, Vec3 size) {
        Vec3 h = size * 0.5f;
        // Half sizes in x and z make the outline; the height becomes the extrusion along w.
        std::vector<Vec2> outline{{-h.x, -h.z}, {h.x, -h.z}, {h.x, h.z}, {-h.x, h.z}};
        Extrude(outline, -h.y, h.y, [centre](float u, float v, float w) {
            return centre + Vec3{u, w, v};
        });
    }

    void Sphere(float radius, int slices, int stacks) {
        auto point = [&](int slice, int stack) {
            // Stack 0 is the top pole and the last ring the bottom one. The normal is the unit
            // direction from the centre, which gives smooth shading across separate triangles.
            float theta = 3.14159265f * static_cast<float>(stack) / static_cast<float>(stacks);
            float phi = 2.0f * 3.14159265f * static_cast<float>(slice) / static_cast<float>(slices);
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi)};
            return MeshVertex{n * radius, n};
        };
        for (int stack = 0; stack < stacks; ++stack)
            for (int slice = 0; slice < slices; ++slice) {
                MeshVertex a = point(slice, stack), b = point(slice + 1, stack);
                MeshVertex c = point(slice + 1, stack + 1), d = point(slice, stack + 1);
                // At the top pole a and b coincide, and at the bottom pole c and d do, so each end
                // leaves out the triangle that would have no area. Ball's 20 slices and 14 stacks
                // give 20 * 26 = 520 triangles.
                if (stack > 0) Triangle(a, b, c);
                if (stack + 1 < stacks) Triangle(a, c, d);
            }
    }

    // The same flat outline seen from both sides, fanned from its first point.
    void DoubleSided(const std::vector<Vec2>& outline, const Frame& frame) {
        std::vector<Vec3> corners;
        for (Vec2 p : outline) corners.push_back(frame(p.x, p.y, 0));
        Vec3 up = (frame(0, 0, 1) - frame(0, 0, 0)).Normalized();
        Fan(corners, up);
        // A second set of vertices is needed because each side has its own normal; Triangle
        // reverses the winding for it.
        Fan(corners, -up);
    }
};

std::vector<Vec3> Lift(const std::vector<Vec2>& outline, float y) {
    std::vector<Vec3> points;
    for (Vec2 p : outline) points.push_back({p.x, y, p.y});
    return points;
}

}  // namespace

MeshData HexCellPlate() {
    Builder b;
    b.Extrude(HexCorners(CellCircumradius), 0, CellHeight, OnXz);
    // The mesh is a member of a local object, so a plain return would copy its vectors.
    return std::move(b.mesh);
}

MeshData HexTilePrism() {
    constexpr float bevelDrop = 0.025f, bevelInset = 0.04f;
    // The walls stop at 0.1 - 0.025 = 0.075 and the bevel covers the rest up to the top.
    const float top = TileHeight, rimY = top - bevelDrop;
    std::vector<Vec2> outer = HexCorners(TileCircumradius);
    std::vector<Vec2> inner = HexCorners(TileCircumradius - bevelInset);
    Builder b;
    std::vector<Vec2> uvs;
    // Scaled by the outer diameter, not the smaller top face: the corner at z = 0.42 gets v = 0.42
    // / 0.92 + 0.5, about 0.96, so the face stays inside [0, 1].
    for (Vec2 p : inner)
        uvs.push_back({p.x / (2 * TileCircumradius) + 0.5f, p.y / (2 * TileCircumradius) + 0.5f});
    b.Fan(Lift(inner, top), Vec3::Up(), uvs);
    b.Fan(Lift(outer, 0), Vec3::Down());
    for (size_t k = 0; k < 6; ++k) {
        size_t next = (k + 1) % 6;
        Vec2 mid = (outer[k] + outer[next]) * 0.5f;
        // The hexagon is regular and centred on the origin, so an edge's midpoint also gives its
        // outward direction.
        Vec3 sideNormal = Vec3{mid.x, 0, mid.y}.Normalized();
        b.Quad({outer[k].x, rimY, outer[k].y}, {outer[next].x, rimY, outer[next].y},
               {inner[next].x, top, inner[next].y}, {inner[k].x, top, inner[k].y},
               (sideNormal + Vec3::Up()).Normalized());
    }
    b.Walls(outer, 0, rimY, OnXz);
    return std::move(b.mesh);
}

MeshData Ball() {
    Builder b;
    b.Sphere(0.5f, 20, 14);
    return std::move(b.mesh);
}

MeshData Butterfly() {
    Builder b;
    b.Box({0, 0, 0}, {0.06f, 0.02f, 0.5f});
    // The right wing's outline around its root, front lobe then back lobe; the left mirrors it.
    const std::vector<Vec2> wing{{0.03f, 0.0f},  {0.05f, 0.18f}, {0.22f, 0.32f}, {0.44f, 0.28f},
                                 {0.5f, 0.1f},   {0.3f, 0.0f},   {0.44f, -0.1f}, {0.4f, -0.27f},
                                 {0.22f, -0.3f}, {0.05f, -0.16f}};
    std::vector<Vec2> mirrored;
    for (Vec2 p : wing) mirrored.push_back({-p.x, p.y});
    // Seen from the root, the outline's points turn steadily from the front lobe to the back one,
    // the notch at (0.3, 0) included, so the fan does not fold over itself.
    b.DoubleSided(wing, OnXz);
    b.DoubleSided(mirrored, OnXz);
    return std::move(b.mesh);
}

MeshData Arrow() {
    Builder b;
    // Head and shaft are extruded apart, meeting at x = 0.1, because the whole arrow is not convex
    // and Walls needs a convex outline.
    const std::vector<Vec2> head{{0.5f, 0}, {0.1f, 0.15f}, {0.1f, -0.15f}};
    const std::vector<Vec2> shaft{{-0.5f, -0.06f}, {0.1f, -0.06f}, {0.1f, 0.06f}, {-0.5f, 0.06f}};
    b.Extrude(head, -0.05f, 0.05f, OnXz);
    b.Extrude(shaft, -0.05f, 0.05f, OnXz);
    return std::move(b.mesh);
}

MeshData PreviewMarker() {
    constexpr float half = 0.01f;
    std::vector<Vec2> outer = HexCorners(0.5f), inner = HexCorners(0.4f);
    Builder b;
    // A fan would fill the hole, so each face is six strips between the outer and inner edges.
    for (size_t k = 0; k < 6; ++k) {
        size_t next = (k + 1) % 6;
        for (float y : {half, -half})
            b.Quad({outer[k].x, y, outer[k].y}, {outer[next].x, y, outer[next].y},
                   {inner[next].x, y, inner[next].y}, {inner[k].x, y, inner[k].y},
                   y > 0 ? Vec3::Up() : Vec3::Down());
    }
    b.Walls(outer, -half, half, OnXz);
    b.Walls(inner, -half, half, OnXz, /*inward=*/true);
    return std::move(b.mesh);
}

MeshData Hammer() {
    Builder b;
    // The handle spans y from -0.5 to 0.2 and the head from 0.2 to 0.5, so they meet and together
    // stand 1 high.
    b.Box({0, -0.15f, 0}, {0.1f, 0.7f, 0.1f});
    b.Box({0, 0.35f, 0}, {0.6f, 0.3f, 0.3f});
    return std::move(b.mesh);
}

MeshData Coin() {
    Builder b;
    b.Extrude(Circle(0.5f, 32), -0.05f, 0.05f, OnXy);
    return std::move(b.mesh);
}

MeshData Quad() {
    Builder b;
    b.Fan({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, Vec3::Back(),
          {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return std::move(b.mesh);
}

MeshData ForKind(MeshKind kind) {
    switch (kind) {
        case MeshKind::HexCell:
            return HexCellPlate();
        case MeshKind::HexTile:
            return HexTilePrism();
        case MeshKind::Ball:
            return Ball();
        case MeshKind::Butterfly:
            return Butterfly();
        case MeshKind::Arrow:
            return Arrow();
        case MeshKind::PreviewMarker:
            return PreviewMarker();
        case MeshKind::Hammer:
            return Hammer();
        case MeshKind::Coin:
            return Coin();
        case MeshKind::Quad:
            return Quad();
    }
    // Reached only by a value that is no enumerator, or by a new kind that has no case yet.
    throw ProgrammingError("a mesh kind without geometry");
}

}  // namespace MeshGeometry
}  // namespace engine
