#pragma once
// Tween builders for single tiles and lists of tiles: the hop of a transfer, the spin-out of a
// claim, the reset of a tile's soft body. Each returns the sequence it made; none of them
// changes which cell a tile belongs to.
#include "engine/tween/Tween.h"

namespace game {

class HexTile;

namespace TileAnimUtility {

// Every rig body of `tile` moves and turns back to the local pose of the same rig body of
// `original` (a template at rest) over `duration`.
engine::Sequence ReturnJellyRigsToOriginal(HexTile& tile, const HexTile& original, float duration);

}  // namespace TileAnimUtility
}  // namespace game
