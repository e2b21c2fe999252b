#pragma once
// The elementary moves of single tiles between stacks, and the switches of one tile's soft body:
// which of its rig colliders collide, whether they are on at all, and the rig's mass.
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class HexTile;
class HexTileBase;

namespace TileUtility {

// The tile's cell becomes `tileBase`, then the tile goes on top of its stack.
void Bind(HexTile& tile, HexTileBase& tileBase);
// Out of the stack of its cell, if it has one.
void LeaveBase(HexTile& tile);
// LeaveBase for each, from the last in the list to the first.
void LeaveBase(const std::vector<HexTile*>& tiles);
// Not used by the game.
void TransferTile(HexTile& tile, HexTileBase& tileBase);
// Each tile in list order leaves its stack and goes on top of `tileBase`'s: a run given bottom
// first keeps its order. Works on a copy, so `tiles` may be the source stack's own list.
void TransferTiles(std::vector<HexTile*> tiles, HexTileBase& tileBase);
// Re-parents each tile's object, keeping its world pose.
void SetParent(const std::vector<HexTile*>& tiles, engine::Transform* parent);

// Collisions between every pair of the tile's rig colliders: ignored when `value` is false,
// restored when true.
void SetJellyCollidableWithItself(HexTile& tile, bool value);
// Puts the tile's rig colliders in ignore group `group` (null: none), so they ignore every
// collider of that group.
void SetJellyIgnoreGroup(HexTile& tile, const void* group);
// Every rig collider off when `value` is true, on when false.
void SetGhost(HexTile& tile, bool value);
void SetJellyRigMass(HexTile& tile, float mass);

}  // namespace TileUtility
}  // namespace game
