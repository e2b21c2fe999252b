/*
 * Keeps two records of each marked cell in step: the marker item on the cell and the holder in the
 * list.
 */
#include "editor/LevelEditorTileBaseDrawer.h"

#include <algorithm>

#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorTileDrawer.h"

namespace editor {

void LevelEditorTileBaseDrawer::Init(codebase::ServiceLocator* locator) {
    LevelEditorSingleCellDrawer::Init(locator);
    DrawerController()->OnModeChanged.Add(
        Life(), [this](EditorDrawMode mode) { SetToolEnabled(mode == EditorDrawMode::TileBase); });
}

// A second call for a marked cell does nothing, so no holder is listed twice.
void LevelEditorTileBaseDrawer::ActivateBase(game::HexTileBase& tileBase) {
    if (tileBase.Cell()->HasItem<LevelEditorTileBaseDrawer>()) return;
    tileBase.Cell()->AddItem<LevelEditorTileBaseDrawer>(this, true);
    _tileBaseList.push_back(&tileBase);
}

void LevelEditorTileBaseDrawer::DeactivateBase(game::HexTileBase& tileBase) {
    tileBase.Cell()->RemoveItem<LevelEditorTileBaseDrawer>();
    std::erase(_tileBaseList, &tileBase);
    // The loop ends because RemoveTile takes the top tile off its base each time.
    auto* tiles = DrawerController()->GetDrawer<LevelEditorTileDrawer>();
    while (tiles && !tileBase.IsEmpty()) tiles->RemoveTile(tileBase.TopTile());
}

void LevelEditorTileBaseDrawer::ClearAll() {
    // A copy, since DeactivateBase erases from the list during the walk.
    std::vector<game::HexTileBase*> marked = _tileBaseList;
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) DeactivateBase(**it);
    _tileBaseList.clear();
}

}  // namespace editor
