#pragma once
// One hexagonal tile: its colour code, the stack it was last bound to, its own collider (what a
// press finds), its renderer with the outline of a picked-up stack, and its soft body.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/board/JellyTile.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class HexTileBase;

class HexTile : public engine::Behaviour {
public:
    // Scene settings (the tile templates).
    engine::Collider* tileCollider = nullptr;
    engine::MeshRenderer* tileRenderer = nullptr;
    game::JellyTile* jellyTile = nullptr;

    // The cell whose stack the tile was last bound to; leaving a stack does not clear it.
    HexTileBase* TileBase() const { return _tileBase; }
    int ColorIndex() const { return _colorIndex; }
    engine::MeshRenderer* Renderer() const { return tileRenderer; }
    game::JellyTile* JellyTile() const { return jellyTile; }

    // The reset of a tile taken from the pool: colour, material, collider on.
    virtual void Init(codebase::ServiceLocator* locator, int colorIndex,
                      std::shared_ptr<engine::Material> material);
    virtual void SetHeight(float height);
    virtual float GetHeight() const;
    virtual void SetTileBase(HexTileBase* tileBase);
    void SetOutlineEnabled(bool value);
    void SetColliderEnabled(bool value);

    // The rig's own colliders stop colliding with each other once the tile exists.
    void Awake() override;

private:
    HexTileBase* _tileBase = nullptr;
    int _colorIndex = 0;
};

}  // namespace game
