/*
 * Moves tiles between stacks while keeping the tile's cell and the stack's list in step, and sets
 * the physics of a tile's soft body. A transfer is LeaveBase followed by Bind, in that order,
 * because LeaveBase finds the old stack through the cell that Bind overwrites.
 */
#include "game/board/TileUtility.h"

#include "engine/physics/Physics.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"

namespace game::TileUtility {

namespace {

const std::vector<engine::Collider*>& RigColliders(const HexTile& tile) {
    // One shared empty list lets a tile without a soft body return a valid reference, and the
    // collider loops then do nothing.
    static const std::vector<engine::Collider*> none;
    return tile.jellyTile ? tile.jellyTile->rigColliders : none;
}

}  // namespace

void Bind(HexTile& tile, HexTileBase& tileBase) {
    tile.SetTileBase(&tileBase);
    tileBase.AddTile(&tile);
}

void LeaveBase(HexTile& tile) {
    if (HexTileBase* tileBase = tile.TileBase()) tileBase->RemoveTile(&tile);
}

// The loop reads the caller's list while stacks shrink, so it must not be a stack's own
// HoldingTiles().
void LeaveBase(const std::vector<HexTile*>& tiles) {
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) LeaveBase(**it);
}

void TransferTile(HexTile& tile, HexTileBase& tileBase) {
    LeaveBase(tile);
    Bind(tile, tileBase);
}

void TransferTiles(std::vector<HexTile*> tiles, HexTileBase& tileBase) {
    for (HexTile* tile : tiles) TransferTile(*tile, tileBase);
}

void SetParent(const std::vector<HexTile*>& tiles, engine::Transform* parent) {
    for (HexTile* tile : tiles) tile->transform().SetParent(parent, true);
}

void SetJellyCollidableWithItself(HexTile& tile, bool value) {
    const auto& colliders = RigColliders(tile);
    // Starting `j` at i + 1 visits each pair once and skips self-pairs: 4 colliders make 6 calls.
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j)
            engine::Physics::IgnoreCollision(colliders[i], colliders[j], !value);
}

void SetJellyIgnoreGroup(HexTile& tile, const void* group) {
    for (engine::Collider* collider : RigColliders(tile)) collider->SetIgnoreGroup(group);
}

void SetGhost(HexTile& tile, bool value) {
    for (engine::Collider* collider : RigColliders(tile)) collider->SetEnabled(!value);
}

void SetJellyRigMass(HexTile& tile, float mass) {
    if (!tile.jellyTile) return;
    for (engine::Rigidbody* body : tile.jellyTile->jellyRigs) body->SetMass(mass);
}

}  // namespace game::TileUtility
