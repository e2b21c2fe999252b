/*
 * Turns the grid's cells into a JSON array, one object per cell with its x and z index, the colour
 * indices of its tiles and its preview.
 */
#include "game/board/BoardJson.h"

#include "game/board/GridService.h"
#include "game/board/HexTile.h"

namespace game {

nlohmann::ordered_json BoardCellsJson(const GridService& grid) {
    auto cells = nlohmann::ordered_json::array();
    for (const HexTileBase* cell : grid.TileBaseList()) {
        auto tiles = nlohmann::ordered_json::array();
        for (const HexTile* tile : cell->HoldingTiles()) tiles.push_back(tile->ColorIndex());
        nlohmann::ordered_json entry;
        entry["x"] = cell->Cell()->Index().x;
        entry["z"] = cell->Cell()->Index().z;
        entry["tiles"] = tiles;
        // Both branches are wrapped because ?: needs one common type; nullptr becomes JSON null,
        // so the key is present either way.
        entry["preview"] = cell->IsPreviewing() ? nlohmann::ordered_json(cell->PreviewColors())
                                                : nlohmann::ordered_json(nullptr);
        cells.push_back(entry);
    }
    return cells;
}

}  // namespace game
