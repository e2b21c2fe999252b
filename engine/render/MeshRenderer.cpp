/*
 * Switches a renderer between a shared material and its own copy, and tells whether and where it
 * appears in the world.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Makes the next GetMaterial copy again, so edits cannot reach the shared material.
    _ownsMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (!_ownsMaterial) {
        Material copy =
            _material ? *_material : Material{"Default", Color::White(), {}, ShaderKind::Lit};
        copy.name += " (Instance)";
        _material = std::make_shared<Material>(std::move(copy));
        _ownsMaterial = true;
    }
    return _material;
}

bool MeshRenderer::IsVisible() const {
    return _enabled && _mesh && _material && !IsDestroying() && gameObject().ActiveInHierarchy();
}

Bounds MeshRenderer::WorldBounds() const {
    Mat4 toWorld = transform().LocalToWorld();
    // Without a mesh the box is a single point at the object's position.
    if (!_mesh) return Bounds(toWorld.MultiplyPoint3x4(Vec3::Zero()), Vec3::Zero());
    Vec3 min = _mesh->localBounds.Min(), max = _mesh->localBounds.Max();
    Bounds box(toWorld.MultiplyPoint3x4(min), Vec3::Zero());
    for (int corner = 1; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose x, y and z: corner 5 is (max, min, max). Rotation can make any
        // corner the outermost.
        Vec3 p{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        box.Encapsulate(toWorld.MultiplyPoint3x4(p));
    }
    return box;
}

}  // namespace engine
