#pragma once
// Draws one mesh with one material at its object's transform. The material is shared until
// GetMaterial() is first called: that replaces it with a copy owned by this renderer, so changes
// through it touch no other renderer. SetSharedMaterial() puts a shared one back.
#include <memory>

#include "engine/math/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    // Uses `material` as it is, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on the first call (and the first after SetSharedMaterial) a
    // copy of the shared one named "<name> (Instance)" replaces it. A renderer with no material
    // gets a fresh white one.
    const std::shared_ptr<Material>& GetMaterial();
    bool HasOwnMaterial() const { return _ownsMaterial; }

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
    void SetMesh(MeshKind kind) { _mesh = Mesh::Builtin(kind); }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool castShadows) { _castShadows = castShadows; }
    // Higher orders draw later among transparent surfaces; opaque ones sort by depth.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The outline of a picked-up stack, drawn around the mesh's silhouette.
    bool Outline() const { return _outline; }
    void SetOutline(bool on) { _outline = on; }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color) { _outlineColor = color; }

    // Enabled, on an active object, with a mesh and a material: what the backend draws.
    bool IsVisible() const;
    // The world-space box around the mesh's bounds as the transform places them.
    Bounds WorldBounds() const;

private:
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _material;
    Color _outlineColor = Color::White();
    int _sortingOrder = 0;
    bool _ownsMaterial = false;
    bool _enabled = true;
    bool _castShadows = true;
    bool _outline = false;
};

}  // namespace engine
