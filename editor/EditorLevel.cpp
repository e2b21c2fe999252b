/*
 * Converts both ways between a drawing at grid indices and a level record that starts near index
 * zero. BuildLevel shifts the marked cells down by their bounds, and LayOutOnGrid shifts a
 * record's cells up to the middle of the grid. Both move rows by even amounts.
 */
#include "editor/EditorLevel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Error.h"
#include "game/level/LevelValidation.h"

namespace editor {

using codebase::Vec3Int;

game::LevelData NewLevelRecord() {
    game::LevelData level;
    level.customSeed = true;
    level.seed = 1;
    level.autoTask = true;
    level.manuelTiles = true;
    return level;
}

game::LevelData BuildLevel(const EditorDrawing& drawing, float time, int moveCount,
                           const game::LevelData& base) {
    game::LevelData level = base.Clone();
    level.time = time;
    level.moveCount = moveCount;
    level.manuelTiles = true;
    level.tileBases->clear();
    // Without cells the bounds would keep their INT_MAX and INT_MIN starts and the size sum would
    // overflow.
    if (drawing.cells.empty()) {
        level.sizeX = 0;
        level.sizeY = 0;
        return level;
    }
    int minX = INT_MAX, minZ = INT_MAX, maxX = INT_MIN, maxZ = INT_MIN;
    for (const auto& cell : drawing.cells) {
        minX = std::min(minX, cell.cellIndex.x);
        maxX = std::max(maxX, cell.cellIndex.x);
        minZ = std::min(minZ, cell.cellIndex.z);
        maxZ = std::max(maxZ, cell.cellIndex.z);
    }
    // The remainder comes out 0 or 1 even for a negative minZ: -3 gives -1, then 1. With rows 5 to
    // 8, shiftZ is 4, the rows become 1 to 4 and sizeY is 5, counting the empty row 0.
    const int shiftZ = minZ - ((minZ % 2) + 2) % 2;  // keeps every row's parity
    for (const auto& cell : drawing.cells)
        level.tileBases->emplace_back(
            Vec3Int{cell.cellIndex.x - minX, 0, cell.cellIndex.z - shiftZ}, cell.tileColors);
    level.sizeX = static_cast<float>(maxX - minX + 1);
    level.sizeY = maxZ - shiftZ + 1;
    return level;
}

EditorDrawing LayOutOnGrid(const game::LevelData& level, int gridSize) {
    const int columns = static_cast<int>(std::ceil(level.sizeX));
    if (columns > gridSize || level.sizeY > gridSize)
        throw engine::InputError("the board is " + std::to_string(columns) + " x " +
                                 std::to_string(level.sizeY) + " cells; the editor holds at most " +
                                 std::to_string(gridSize) + " x " + std::to_string(gridSize));
    auto key = [](Vec3Int c) { return std::tuple(c.x, c.y, c.z); };
    std::map<std::tuple<int, int, int>, std::vector<int>> stacks;
    // If a cell is listed twice, the later stack wins.
    for (const auto& listed : *level.tileBases) stacks[key(listed.cellIndex)] = listed.tileColors;
    const int offsetX = (gridSize - std::max(columns, 0)) / 2;
    // Clearing the lowest bit rounds down to an even offset: 9 rows on a grid of 20 give 11 / 2 =
    // 5, then 4.
    const int offsetZ = ((gridSize - std::max(level.sizeY, 0)) / 2) & ~1;
    EditorDrawing drawing;
    for (Vec3Int cell : game::BoardCells(level)) {
        Vec3Int placed{cell.x + offsetX, 0, cell.z + offsetZ};
        // The size check above doesn't prove that each index fits, so every cell is tested against
        // the grid too.
        if (placed.x < 0 || placed.z < 0 || placed.x >= gridSize || placed.z >= gridSize ||
            cell.y != 0)
            throw engine::InputError("the cell (" + std::to_string(cell.x) + ", " +
                                     std::to_string(cell.y) + ", " + std::to_string(cell.z) +
                                     ") lies outside the board");
        auto stack = stacks.find(key(cell));
        drawing.cells.emplace_back(placed,
                                   stack == stacks.end() ? std::vector<int>{} : stack->second);
    }
    return drawing;
}

}  // namespace editor
