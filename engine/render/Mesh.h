#pragma once
// A mesh the renderer knows how to draw. The game draws only procedural shapes, so a mesh is
// named by its kind; the backend builds the geometry for each kind once. Meshes are shared and
// never change after they are made: every renderer of a kind points at the same Mesh.
#include <memory>
#include <string>

#include "engine/math/Geometry.h"

namespace engine {

enum class MeshKind {
    HexCell,        // the flat plate of a board cell
    HexTile,        // one hexagonal tile of a stack
    Ball,           // the immovable ball
    Butterfly,      // a butterfly's wing
    Arrow,          // the arrow that circles the ball
    PreviewMarker,  // the small marker of an announced stack
    Hammer,         // the crush booster's hammer
    Coin,           // a flying coin in the world
    Quad,           // a unit square in the x-y plane, for sprites and editor squares
};

struct Mesh {
    MeshKind kind = MeshKind::Quad;
    std::string name;
    // The shape's extent in its own space: one unit across its footprint, centred at the
    // origin, except the tile and the cell plate, which stand on y = 0.
    Bounds localBounds;

    // The one shared mesh of `kind`.
    static std::shared_ptr<const Mesh> Builtin(MeshKind kind);
};

const char* MeshKindName(MeshKind kind);

}  // namespace engine
