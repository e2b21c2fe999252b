#pragma once
// Tween builders for single tiles and lists of tiles: the hop of a transfer, the spin-out of a
// claim, the reset of a tile's soft body. Each returns the sequence it made; none of them
// changes which cell a tile belongs to (the callers move tiles between stacks first).
#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

class HexTile;
class HexTileBase;

namespace TileAnimUtility {

// One spin-out per tile, tile i starting at i * 0.03 s, with `onTileStartDisappear` (when
// given) called at each start: a run of n tiles lasts (n - 1) * 0.03 + 0.5 s.
engine::Sequence PlayDisappear(std::vector<HexTile*> tiles,
                               std::function<void()> onTileStartDisappear = {});
// A full turn about the world up axis while shrinking to nothing, over 0.5 s; the tile then
// stands upright again and goes back to its pool.
engine::Sequence PlayDisappear(HexTile& tile);

// Each tile the target cell holds hops to its place there, tile i starting at
// i * 0.1 / transfer speed s; a tile the cell does not hold keeps its slot empty.
// `onTilePlaced` (when given) runs at each landing.
engine::Sequence PlayTransferTiles(std::vector<HexTile*> tiles, HexTileBase& tileBase,
                                   std::function<void()> onTilePlaced = {});
// A hop to `position` over 0.5 / transfer speed s, tumbling nearly half a turn toward the way
// it travels; the tile stands upright on landing.
engine::Sequence PlayTransferTile(HexTile& tile, engine::Vec3 position,
                                  std::function<void()> onTilePlaced = {});
// An arch built from plain axis moves: x and z straight to the target, y up to
// max(start, target) + `jumpPower` in the first half and down to the target in the second.
engine::Sequence PlayJump(engine::GameObject& obj, engine::Vec3 targetPosition, float jumpDuration,
                          float jumpPower);

// Every rig body of `tile` moves and turns back to the local pose of the same rig body of
// `original` (a template at rest) over `duration`.
engine::Sequence ReturnJellyRigsToOriginal(HexTile& tile, const HexTile& original, float duration);

}  // namespace TileAnimUtility
}  // namespace game
