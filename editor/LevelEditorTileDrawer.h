#pragma once
// The tile tool (AddTile and Delete modes): a press adds a tile of the selected colour on top of
// the cell's stack, marking the cell first when it is not marked, or, in Delete mode, takes the
// top tile off. The number keys 1 to 9 repeat that many times on the cell under the pointer.
// Entering AddTile fills the colour selector with the palette, the butterfly and the ball.
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorDrawMode.h"
#include "editor/LevelEditorCellDrawer.h"
#include "editor/LevelEditorColorSelector.h"
#include "engine/core/Routine.h"
#include "game/board/HexTile.h"
#include "game/level/ColorPaletteData.h"

namespace editor {

class LevelEditorTileDrawer final : public LevelEditorSingleCellDrawer {
public:
    // The jelly height the game gives an ordinary tile; special tiles get twice that.
    static constexpr float TileJellyHeight = 4.0f;

    // Scene settings.
    game::HexTile* tileTemplate = nullptr;
    game::HexTile* butterflyTileTemplate = nullptr;
    game::HexTile* immovableBallTileTemplate = nullptr;
    std::shared_ptr<game::ColorPaletteData> colorPalette;
    std::string butterflySprite = "butterfly";
    std::string immovableBallSprite = "ball";

    // Every tile placed, in placing order.
    const std::vector<game::HexTile*>& TileList() const { return _tileList; }
    int SelectedColorIndex() const { return _selectedColorIndex; }

    void Init(codebase::ServiceLocator* locator) override;
    game::HexTile* DrawNewTile(game::HexTileBase& tileBase, int colorIndex);
    void RemoveTile(game::HexTile* tile);
    void ClearAll() override;

    void DrawElement(EditorGridCell& cell) override;
    void DeleteElement(EditorGridCell& cell) override;
    bool HasDrawElement(const EditorGridCell&) const override {
        return _mode == EditorDrawMode::Delete;
    }
    bool IsCellPlaceable(const EditorGridCell&) const override { return true; }

    void Update() override;

private:
    void HandleModeChanged(EditorDrawMode mode);
    engine::Routine FillColorSelectorNextFrame();
    void FillColorSelector();

    LevelEditorColorSelector* _colorSelector = nullptr;
    std::vector<game::HexTile*> _tileList;
    int _selectedColorIndex = 0;
    EditorDrawMode _mode = EditorDrawMode::AddTile;
    engine::RoutineHandle _fillRoutine;
};

}  // namespace editor
