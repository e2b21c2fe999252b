/*
 * Looks up each kind's name and bounds in one switch, from which Builtin fills an array of shared
 * meshes on its first call. That array is indexed by the enum's value.
 */
#include "engine/render/Mesh.h"

#include <array>

#include "engine/core/Error.h"

namespace engine {

namespace {

// Derived from the last enumerator: Quad must stay last in MeshKind and the values must run from 0
// without gaps, or a kind gets no slot in Builtin.
constexpr int KindCount = static_cast<int>(MeshKind::Quad) + 1;

struct KindInfo {
    const char* name;
    Bounds bounds;
};

// The geometry built for each kind must fill these bounds: code that stacks tiles or fits the
// camera reads them headless, before any geometry exists.
KindInfo Info(MeshKind kind) {
    switch (kind) {
        case MeshKind::HexCell:
            // Centre, then full size: 0.05 up with height 0.1 spans y from 0 to 0.1.
            return {"HexCell", Bounds({0, 0.05f, 0}, {1, 0.1f, 1})};
        case MeshKind::HexTile:
            return {"HexTile", Bounds({0, 0.05f, 0}, {1, 0.1f, 1})};
        case MeshKind::Ball:
            return {"Ball", Bounds({0, 0, 0}, {1, 1, 1})};
        case MeshKind::Butterfly:
            return {"Butterfly", Bounds({0, 0, 0}, {1, 0.02f, 1})};
        case MeshKind::Arrow:
            return {"Arrow", Bounds({0, 0, 0}, {1, 0.1f, 0.3f})};
        case MeshKind::PreviewMarker:
            return {"PreviewMarker", Bounds({0, 0, 0}, {1, 0.02f, 1})};
        case MeshKind::Hammer:
            return {"Hammer", Bounds({0, 0, 0}, {0.6f, 1, 0.3f})};
        case MeshKind::Coin:
            return {"Coin", Bounds({0, 0, 0}, {1, 1, 0.1f})};
        case MeshKind::Quad:
            return {"Quad", Bounds({0, 0, 0}, {1, 1, 0})};
    }
    throw ProgrammingError("unknown mesh kind");
}

}  // namespace

const char* MeshKindName(MeshKind kind) {
    return Info(kind).name;
}

std::shared_ptr<const Mesh> Mesh::Builtin(MeshKind kind) {
    static const auto meshes = [] {
        std::array<std::shared_ptr<const Mesh>, KindCount> all;
        for (int i = 0; i < KindCount; ++i) {
            auto k = static_cast<MeshKind>(i);
            KindInfo info = Info(k);
            all[i] = std::make_shared<const Mesh>(Mesh{k, info.name, info.bounds});
        }
        return all;
    }();
    // A value outside the enum makes at() throw instead of reading past the array.
    return meshes.at(static_cast<size_t>(kind));
}

}  // namespace engine
