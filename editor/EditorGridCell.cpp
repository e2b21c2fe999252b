/*
 * Events of the grid cell drive the square's look: after an item comes or goes, Filled or Cleared
 * asks IsMarked and sets plate and colour to match.
 */
#include "editor/EditorGridCell.h"

#include "editor/LevelEditorTileBaseDrawer.h"

namespace editor {

bool EditorGridCell::IsMarked() const {
    return _cell && _cell->HasItem<LevelEditorTileBaseDrawer>();
}

void EditorGridCell::Init(codebase::ServiceLocator* locator, codebase::BaseCell& cell) {
    _cell = &cell;
    tileBase->Init(locator, cell, true);
    ShowPlate(false);
    cell.OnItemAdded.Add(Life(), [this](std::type_index) { Filled(); });
    cell.OnItemRemoved.Add(Life(), [this](std::type_index) { Cleared(); });
}

void EditorGridCell::Filled() {
    if (IsMarked()) {
        // The plate goes on first, because SetColor tints it only while it is enabled.
        ShowPlate(true);
        SetColor(MarkedColor);
    }
    _isFilled = true;
}

void EditorGridCell::Cleared() {
    // Another item may have left while the mark is still there; the marked look then stays.
    if (IsMarked()) return;
    // Reset before ReturnBaseColor, which would otherwise go back to Filled.
    _isFilled = false;
    ShowPlate(false);
    ReturnBaseColor();
}

void EditorGridCell::ReturnBaseColor() {
    if (_isFilled) {
        Filled();
        return;
    }
    squareRenderer->SetSharedMaterial(baseMaterial);
}

void EditorGridCell::SetColor(engine::Color color) {
    squareRenderer->GetMaterial()->color = color;
    // The plate covers most of the square: it takes the state's colour, a little darker so the
    // tops of the tiles on it stand out.
    if (engine::MeshRenderer* plate = tileBase->HexRenderer(); plate && plate->Enabled())
        plate->GetMaterial()->color = engine::Color::Lerp(color, engine::Color(0, 0, 0, 1), 0.3f);
}

void EditorGridCell::ShowPlate(bool shown) {
    if (engine::MeshRenderer* plate = tileBase->HexRenderer()) plate->SetEnabled(shown);
}

}  // namespace editor
