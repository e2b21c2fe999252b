#pragma once
// One move of tiles from one cell to another. The resolution moves runs between pairs of cells
// (TileBaseExtensions::Transition) and builds none of these; the record is kept for tools.
#include <vector>

namespace game {

class HexTile;
class HexTileBase;

struct TileTransitionData {
    std::vector<HexTile*> TransitionTiles;
    HexTileBase* SourceTileBase = nullptr;
    HexTileBase* TargetTileBase = nullptr;
};

}  // namespace game
