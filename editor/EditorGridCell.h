#pragma once
// One cell of the editor's grid: a flat square the pointer hits, and the stack holder that the
// drawing tools put tiles on. The square shows the cell's state: its base look while unmarked,
// cyan while the cell is marked as a board cell, green while the pointer is over it (the grid
// service paints that). A marked cell also shows the board's hexagonal plate under its stack,
// in the same colours.
#include <memory>

#include "codebase/grid/BaseCell.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/board/HexTileBase.h"

namespace codebase {
class ServiceLocator;
}

namespace editor {

class EditorGridCell final : public engine::Behaviour {
public:
    static constexpr engine::Color MarkedColor{0, 1, 1, 1};
    static constexpr engine::Color HoverColor{0, 1, 0, 1};

    // Scene settings (the cell template).
    std::shared_ptr<engine::Material> baseMaterial;
    engine::MeshRenderer* squareRenderer = nullptr;
    engine::BoxCollider* squareCollider = nullptr;
    game::HexTileBase* tileBase = nullptr;

    codebase::BaseCell* Cell() const { return _cell; }
    game::HexTileBase* TileBase() const { return tileBase; }
    engine::BoxCollider* SquareCollider() const { return squareCollider; }
    bool IsMarked() const;

    // Makes `cell` this square's cell: the holder registers on it as placeable, then the square
    // follows the items added to and removed from the cell.
    void Init(codebase::ServiceLocator* locator, codebase::BaseCell& cell);
    // The square's own colour.
    void SetColor(engine::Color color);
    // The look of the cell's state: marked, or its base look.
    void ReturnBaseColor();

private:
    void Filled();
    void Cleared();
    void ShowPlate(bool shown);

    codebase::BaseCell* _cell = nullptr;
    bool _isFilled = false;
};

}  // namespace editor
