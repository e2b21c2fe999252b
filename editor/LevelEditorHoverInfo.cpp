/*
 * Rebuilds one status line every frame from the drawer controller's mode, the tile tool's colour
 * and the grid's current cell. It keeps no copy of them, so nothing has to notify it of a change.
 */
#include "editor/LevelEditorHoverInfo.h"

#include <string>

#include "codebase/container/Container.h"
#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorTileDrawer.h"
#include "game/board/HexTile.h"
#include "game/level/ColorCodes.h"

namespace editor {

namespace {

// The butterfly and the ball share the integer codes of the colours, so they are tested before the
// plain number is printed.
std::string ColorName(int code) {
    if (code == game::ButterflyColor) return "butterfly";
    if (code == game::ImmovableBallColor) return "ball";
    return "colour " + std::to_string(code);
}

}  // namespace

void LevelEditorHoverInfo::LateUpdate() {
    if (!text || !container || !container->GetServiceLocator()) return;
    auto* grid = container->Resolve<LevelEditorGridService>();
    auto* drawers = container->Resolve<LevelEditorDrawerController>();
    auto* tiles = drawers->GetDrawer<LevelEditorTileDrawer>();
    std::string line = DrawModeName(drawers->Mode());
    // Without a tile tool in the scene the mode is shown alone.
    if (drawers->Mode() == EditorDrawMode::AddTile && tiles)
        line += " " + ColorName(tiles->SelectedColorIndex());
    if (EditorGridCell* cell = grid->CurrentCell()) {
        codebase::Vec3Int index = cell->Cell()->Index();
        line += "   cell (" + std::to_string(index.x) + ", " + std::to_string(index.z) + ")";
        if (!cell->IsMarked()) {
            line += " unmarked";
        } else if (cell->TileBase()->IsEmpty()) {
            line += " marked, empty";
        } else {
            // A tile of colour 2 under two of colour 5 reads "3 tiles, bottom up: 2 5 5".
            line += " " + std::to_string(cell->TileBase()->TileCount()) + " tiles, bottom up:";
            for (game::HexTile* tile : cell->TileBase()->HoldingTiles())
                line += " " + std::to_string(tile->ColorIndex());
        }
    }
    text->SetText(line);
}

}  // namespace editor
