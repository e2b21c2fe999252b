#pragma once
// The board as designers and tests read it: every cell in board order with its stack, bottom
// first, and the preview it shows (or null).
#include <nlohmann/json.hpp>

namespace game {

class GridService;

nlohmann::ordered_json BoardCellsJson(const GridService& grid);

}  // namespace game
