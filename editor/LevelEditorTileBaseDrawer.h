#pragma once
// The board-cell tool (TileBase mode): a press toggles a cell between marked and unmarked.
// Marking puts this tool's marker on the grid cell and lists the cell's holder; unmarking takes
// the marker away and the whole stack with it.
#include <vector>

#include "editor/LevelEditorCellDrawer.h"
#include "game/board/HexTileBase.h"

namespace editor {

class LevelEditorTileDrawer;

class LevelEditorTileBaseDrawer final : public LevelEditorSingleCellDrawer {
public:
    // The holders of the marked cells, in marking order.
    const std::vector<game::HexTileBase*>& TileBaseList() const { return _tileBaseList; }

    void Init(codebase::ServiceLocator* locator) override;
    void ActivateBase(game::HexTileBase& tileBase);
    void DeactivateBase(game::HexTileBase& tileBase);
    void ClearAll() override;

    void DrawElement(EditorGridCell& cell) override { ActivateBase(*cell.TileBase()); }
    void DeleteElement(EditorGridCell& cell) override { DeactivateBase(*cell.TileBase()); }
    bool HasDrawElement(const EditorGridCell& cell) const override { return cell.IsMarked(); }
    bool IsCellPlaceable(const EditorGridCell&) const override { return true; }

private:
    std::vector<game::HexTileBase*> _tileBaseList;
};

}  // namespace editor
