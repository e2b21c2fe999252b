/*
 * Generates the editor cells over a logical grid and turns pointer movement into events about
 * them. GenerateGrid records the same cells in three ways: a list in creation order, a map by grid
 * cell for lookups by index, and a map by collider for ray hits. Each frame Update casts a ray,
 * and Hover or LeaveCurrentCell changes the single current cell before a press or release is
 * raised. Init creates the grid first, since GenerateGrid reads its positions.
 */
#include "editor/LevelEditorGridService.h"

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/board/GridService.h"

namespace editor {

void LevelEditorGridService::Init(codebase::Container& container) {
    BaseMonoService::Init(container);
    const float gap = game::GridService::GridGap();
    // The z size is sqrt(3)/2 of the gap, the row spacing of interlocking hexagons: a gap of 2
    // gives about 1.73.
    const engine::Vec3 tileSize{gap, gap, gap * std::sqrt(3.0f) / 2};
    _grid = std::make_unique<codebase::BaseGrid3D>(
        codebase::Vec3Int{GridSize, 1, GridSize}, tileSize, engine::Vec3::Zero(),
        engine::Vec3(-1, -1, -1), codebase::GridType::HexagonVertical);
    GenerateGrid();
}

void LevelEditorGridService::GenerateGrid() {
    engine::Check(editorCellTemplate && gridHolder, "the editor grid needs its cell template");
    engine::Scene& scene = gameObject().scene();
    // Walks from the last child down, so a removal cannot shift an index still to be visited.
    for (int i = gridHolder->ChildCount() - 1; i >= 0; --i)
        scene.Destroy(&gridHolder->GetChild(i)->gameObject());
    _cellDictionary.clear();
    _cellColliderDictionary.clear();
    _editorCellList.clear();
    // Dropped without an exit event, which would hand listeners a destroyed cell.
    _currentCell = nullptr;
    for (int x = 0; x < GridSize; ++x)
        for (int z = 0; z < GridSize; ++z) {
            codebase::BaseCell& cell = _grid->GetCell(x, 0, z);
            EditorGridCell* editorCell = scene.Instantiate(*editorCellTemplate, gridHolder);
            editorCell->gameObject().SetName("Cell(" + std::to_string(x) + "," + std::to_string(z) +
                                             ")");
            editorCell->transform().SetPosition(cell.Position() -
                                                engine::Vec3(0, 0.75f * _grid->Gap().y, 0));
            editorCell->Init(Locator(), cell);
            _editorCellList.push_back(editorCell);
            _cellColliderDictionary[editorCell->SquareCollider()] = editorCell;
            _cellDictionary[&cell] = editorCell;
        }
}

// Indices run from 0 to 29 on x and z with y at 0, so (30, 0, 4) gives null, as does a call before
// Init.
EditorGridCell* LevelEditorGridService::CellAt(codebase::Vec3Int index) const {
    if (!_grid || !_grid->Contains(index)) return nullptr;
    auto it = _cellDictionary.find(&_grid->GetCell(index));
    return it == _cellDictionary.end() ? nullptr : it->second;
}

EditorGridCell* LevelEditorGridService::CellUnderPointer() const {
    if (!mainCamera) return nullptr;
    engine::Vec2 pointer = engine::Input::PointerPosition();
    auto hit = engine::Physics::Raycast(mainCamera->ScreenPointToRay({pointer.x, pointer.y, 0}),
                                        RayLength, cellLayer);
    if (!hit) return nullptr;
    auto it = _cellColliderDictionary.find(hit->collider);
    // A ray that hits a collider outside the map counts as no cell.
    return it == _cellColliderDictionary.end() ? nullptr : it->second;
}

void LevelEditorGridService::LeaveCurrentCell() {
    EditorGridCell* left = _currentCell;
    _isMouseOverCell = false;
    if (!left) return;
    // Cleared before the exit event, so a listener that asks for CurrentCell already gets null.
    _currentCell = nullptr;
    left->ReturnBaseColor();
    OnMouseExit.Raise(left);
}

void LevelEditorGridService::Hover(EditorGridCell* cell) {
    if (cell == _currentCell) return;
    // The old cell gets its base colour and its exit event before the new one is entered, so enter
    // and exit never overlap.
    LeaveCurrentCell();
    _currentCell = cell;
    _isMouseOverCell = true;
    cell->SetColor(EditorGridCell::HoverColor);
    OnMouseEnter.Raise(cell);
}

void LevelEditorGridService::Update() {
    if (engine::EventSystem::IsPointerOverUI()) {
        LeaveCurrentCell();
        return;
    }
    if (EditorGridCell* hit = CellUnderPointer())
        Hover(hit);
    else
        LeaveCurrentCell();
    if (engine::Input::PointerDown()) {
        if (EditorGridCell* pressed = CellUnderPointer()) OnMouseDown.Raise(pressed);
    } else if (engine::Input::PointerUp()) {
        OnMouseUp.Raise();
    }
    // A press that marks the hovered cell paints it cyan; the pointer is still on it.
    if (_currentCell) _currentCell->SetColor(EditorGridCell::HoverColor);
}

}  // namespace editor
