#pragma once
// The level drawn on the editor's grid and the level record it becomes. The drawing is the
// marked cells at their grid indices, each with its stack bottom first. A record lists its
// cells from column 0 and row 0: the drawing moves by its bounds, by an even number of rows so
// that every row keeps its parity (odd rows stand half a cell to the right, so moving by an odd
// number of rows would change which cells are neighbours).
#include <string>
#include <vector>

#include "game/level/LevelData.h"

namespace editor {

struct EditorDrawing {
    std::vector<game::HexTileBaseData> cells;  // grid index, stack bottom first; marking order
};

// The record of a new level: one task list made for it (autoTask), its own seed, the whole
// palette for previews, no special tiles in them, no limits.
game::LevelData NewLevelRecord();

// `base` with the drawing as its board (listed cells, manuelTiles on), its size from the cells'
// bounds, and the time (minutes) and move limits given. Every other field stays as in `base`.
game::LevelData BuildLevel(const EditorDrawing& drawing, float time, int moveCount,
                           const game::LevelData& base);

// Where a record's board lies on a grid of `gridSize` x `gridSize`: centred, moved by an even
// number of rows. Throws engine::InputError when the board is wider or taller than the grid.
EditorDrawing LayOutOnGrid(const game::LevelData& level, int gridSize);

}  // namespace editor
