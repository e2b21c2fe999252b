#pragma once
// Tween builders for whole cells: the pop-in of a spawned stack, the settling of tiles onto a
// cell, and the cell's highlight colour. The builders that return a sequence leave it to the
// caller to wait on it or attach a completion; none of them changes which cell a tile belongs to.
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace game {

class HexTile;
class HexTileBase;

namespace TileBaseAnimUtility {

// Every tile of the cell starts at the bottom place position, scaled to zero, and grows into its
// own place over `durationSeconds` (ease out-back). An empty cell gets an empty sequence.
engine::Sequence PlaySpawn(HexTileBase& tileBase, float durationSeconds);

// Stops every tween of the cell's own material and turns its colour to `color` over 0.1 s.
void DOColor(HexTileBase& tileBase, engine::Color color);
// Stops every tween of the cell's own material, turns its colour to `material`'s over 0.1 s,
// then gives the cell's renderer `material` itself. A tween stopped early assigns nothing.
void DOMaterialColor(HexTileBase& tileBase, std::shared_ptr<engine::Material> material);

// PlayMoveTilesToBase with every tile of the cell.
engine::Sequence PlayReturnTilesToBase(HexTileBase& tileBase, float durationSeconds);
// tiles[i] moves to the cell's place position of index i for its colour. With a duration of 0
// every tile snaps into place on the next tween update.
engine::Sequence PlayMoveTilesToBase(std::vector<HexTile*> tiles, HexTileBase& tileBase,
                                     float durationSeconds);

}  // namespace TileBaseAnimUtility
}  // namespace game
