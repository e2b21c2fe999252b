#pragma once
// The editor's grid: 30 x 30 cells of the board's vertical-hexagon layout, each a square-marked
// EditorGridCell, and the pointer over them. Every frame it finds the cell under the pointer,
// paints it green and raises enter and exit as the pointer moves from cell to cell, then a
// press or a release. While the pointer is over the editor's interface no cell is hovered and
// nothing is pressed, so a press on a button never reaches a cell behind it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "codebase/container/BaseMonoService.h"
#include "codebase/grid/BaseGrid3D.h"
#include "editor/EditorGridCell.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"

namespace editor {

class LevelEditorGridService final : public codebase::BaseMonoService {
public:
    static constexpr int GridSize = 30;
    static constexpr float RayLength = 100;

    engine::Event<EditorGridCell*> OnMouseDown;
    engine::Event<EditorGridCell*> OnMouseEnter;
    engine::Event<EditorGridCell*> OnMouseExit;
    engine::Event<> OnMouseUp;

    // Scene settings.
    engine::Camera* mainCamera = nullptr;
    EditorGridCell* editorCellTemplate = nullptr;
    engine::Transform* gridHolder = nullptr;
    uint32_t cellLayer = 0;

    codebase::BaseGrid3D* Grid() const { return _grid.get(); }
    const std::unordered_map<const codebase::BaseCell*, EditorGridCell*>& CellDictionary() const {
        return _cellDictionary;
    }
    EditorGridCell* CurrentCell() const { return _currentCell; }
    // The editor cell at a grid index; null outside the grid.
    EditorGridCell* CellAt(codebase::Vec3Int index) const;
    // All cells in creation order: x slowest, z fastest.
    const std::vector<EditorGridCell*>& EditorCells() const { return _editorCellList; }

    void Init(codebase::Container& container) override;
    void GenerateGrid();
    void Update() override;

private:
    EditorGridCell* CellUnderPointer() const;
    void Hover(EditorGridCell* cell);
    void LeaveCurrentCell();

    std::unique_ptr<codebase::BaseGrid3D> _grid;
    std::unordered_map<const codebase::BaseCell*, EditorGridCell*> _cellDictionary;
    std::unordered_map<const engine::Collider*, EditorGridCell*> _cellColliderDictionary;
    std::vector<EditorGridCell*> _editorCellList;
    EditorGridCell* _currentCell = nullptr;
    bool _isMouseOverCell = false;
};

}  // namespace editor
