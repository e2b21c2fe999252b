#pragma once
// Tween builders for whole cells: the settling of tiles onto a cell and the cell's highlight
// colour. A builder that returns a sequence leaves waiting on it, or attaching a completion, to
// the caller; none of them changes which cell a tile belongs to.
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace game {

class HexTile;
class HexTileBase;

namespace TileBaseAnimUtility {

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
