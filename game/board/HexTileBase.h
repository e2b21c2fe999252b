#pragma once
// A board cell: the stack on one cell of the level's grid, its neighbours in a fixed order, and
// its reservations. A cell is placeable unless the tutorial says otherwise, previews while an
// announced stack is due to spawn on it, and shows a highlight while it is a drop target.
#include <vector>

#include "codebase/grid/BaseCell.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/board/TileHolder.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class HexTileBase final : public TileHolder {
public:
    // Scene settings (the cell template).
    engine::GameObject* targetImage = nullptr;    // the drop-target highlight
    engine::MeshRenderer* nextPreview = nullptr;  // the preview sprite, tinted per preview
    engine::HexPrismCollider* hexCollider = nullptr;
    engine::MeshRenderer* hexRenderer = nullptr;
    engine::Transform* hexMesh = nullptr;  // the pivot of hexRenderer, its local z pointing up

    codebase::BaseCell* Cell() const { return _cell; }
    // Board cells only, at the index steps (+1, 0), (-1, 0), (0, +1), (0, -1), (d, +1), (d, -1),
    // d = +1 in odd rows and -1 in even ones: right, left, then the four of the rows beside.
    const std::vector<HexTileBase*>& Neighbors() const { return _neighbors; }
    bool IsPlaceable() const { return _isPlaceable; }
    void SetPlaceable(bool value) { _isPlaceable = value; }
    bool IsPreviewing() const { return _isPreviewing; }
    // The announced stack, bottom first; kept after the preview closes.
    const std::vector<int>& PreviewColors() const { return _previewColors; }
    engine::HexPrismCollider* HexCollider() const { return hexCollider; }
    engine::MeshRenderer* HexRenderer() const { return hexRenderer; }

    // Registers the cell as the occupying HexTileBase item of `cell` (a second board cell on
    // one grid cell is a programming error), moves onto it, hides the highlight.
    void Init(codebase::ServiceLocator* locator, codebase::BaseCell& cell, bool isPlaceable);
    // The scale of the mesh pivot: (across x, across z, height), as the cell model is built.
    void SetSize(engine::Vec3 size);
    void CalculateNeighbors();
    // Reserves the cell and shows the preview sprite tinted `topColor`, pulsing without end.
    void OpenNextPreview(std::vector<int> colors, engine::Color topColor);
    void CloseNextPreview();
    void SetTargetEnabled(bool value);

private:
    static constexpr float PreviewScale = 0.5f;

    codebase::BaseCell* _cell = nullptr;
    std::vector<HexTileBase*> _neighbors;
    std::vector<int> _previewColors;
    engine::TweenHandle _previewTween;
    bool _isPlaceable = true;
    bool _isPreviewing = false;
};

}  // namespace game
