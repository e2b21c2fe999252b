/*
 * Init subscribes the single-cell tool to the grid's pointer events; Press begins a stroke, Enter
 * carries it on, and both end in HandleCell, which leaves the actual drawing and deleting to the
 * subclass.
 */
#include "editor/LevelEditorCellDrawer.h"

#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "engine/core/Input.h"

namespace editor {

void LevelEditorCellDrawer::Init(codebase::ServiceLocator* locator) {
    _locator = locator;
    _drawerController = locator->Resolve<LevelEditorDrawerController>();
}

void LevelEditorSingleCellDrawer::Init(codebase::ServiceLocator* locator) {
    LevelEditorCellDrawer::Init(locator);
    _gridService = locator->Resolve<LevelEditorGridService>();
    _gridService->OnMouseDown.Add(this, &LevelEditorSingleCellDrawer::Press);
    // Read once here, so the setting has to be made before Init; without painting, only presses
    // reach HandleCell.
    if (!isPaintAllowed) return;
    _gridService->OnMouseEnter.Add(this, &LevelEditorSingleCellDrawer::Enter);
    _gridService->OnMouseUp.Add(Life(), [this] { _isDrawing = false; });
}

void LevelEditorSingleCellDrawer::Press(EditorGridCell* cell) {
    if (!IsEnabled()) return;
    _isDrawing = true;
    HandleCell(*cell);
}

void LevelEditorSingleCellDrawer::Enter(EditorGridCell* cell) {
    // A release over the interface reaches no cell; the stroke ended there all the same.
    if (!engine::Input::PointerHeld()) _isDrawing = false;
    HandleCell(*cell);
}

void LevelEditorSingleCellDrawer::HandleCell(EditorGridCell& cell) {
    if (!IsEnabled() || !_isDrawing) return;
    // Each cell is judged by itself, so one stroke can delete on some cells and draw on others.
    if (HasDrawElement(cell))
        DeleteElement(cell);
    else if (IsCellPlaceable(cell))
        DrawElement(cell);
}

}  // namespace editor
