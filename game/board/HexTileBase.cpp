/*
 * Ties a board cell to its grid cell and runs its preview and highlight. Init comes first, since
 * CalculateNeighbors needs the grid cell it stores.
 */
#include "game/board/HexTileBase.h"

#include "codebase/grid/BaseGrid3D.h"
#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void HexTileBase::Init(codebase::ServiceLocator*, codebase::BaseCell& cell, bool isPlaceable) {
    _cell = &cell;
    // This registration is what GridService::GetTileBase and the neighbour search look for.
    cell.AddItem<HexTileBase>(this, true);
    transform().SetPosition(cell.Position());
    _isPlaceable = isPlaceable;
    SetTargetEnabled(false);
}

void HexTileBase::SetSize(engine::Vec3 size) {
    engine::Check(hexMesh != nullptr, "HexTileBase::SetSize: the cell has no mesh pivot");
    hexMesh->SetLocalScale(size);
}

void HexTileBase::CalculateNeighbors() {
    engine::Check(_cell != nullptr, "HexTileBase::CalculateNeighbors before Init");
    auto noBoardCell = [](const codebase::BaseCell& c) { return !c.HasItem<HexTileBase>(); };
    // Clearing first lets the neighbours be worked out again without duplicates.
    _neighbors.clear();
    for (codebase::BaseCell* neighbor : _cell->Grid().GetNeighbors(*_cell, true, noBoardCell))
        _neighbors.push_back(neighbor->GetItem<HexTileBase>());
}

void HexTileBase::OpenNextPreview(std::vector<int> colors, engine::Color topColor) {
    // The reservation and colours are stored before the sprite test, so a cell without a sprite
    // still counts as reserved.
    _isPreviewing = true;
    _previewColors = std::move(colors);
    if (!nextPreview) return;
    nextPreview->gameObject().SetActive(true);
    nextPreview->GetMaterial()->color = topColor;
    // The old pulse is killed and the scale reset before a new punch starts; otherwise it would
    // begin from a size caught in mid-pulse.
    engine::Tweens::Kill(_previewTween);
    engine::Transform& sprite = nextPreview->transform();
    sprite.SetLocalScale(engine::Vec3::One() * PreviewScale);
    _previewTween =
        engine::DOPunchScale(sprite, engine::Vec3::One() * 0.2f, 1.5f, 1, 1).SetLoops(-1);
}

void HexTileBase::CloseNextPreview() {
    _isPreviewing = false;
    if (!nextPreview) return;
    nextPreview->gameObject().SetActive(false);
    // The pulse loops without end, so it has to be killed here before the resting scale is
    // restored.
    engine::Tweens::Kill(_previewTween);
    nextPreview->transform().SetLocalScale(engine::Vec3::One() * PreviewScale);
}

void HexTileBase::SetTargetEnabled(bool value) {
    if (targetImage) targetImage->SetActive(value);
}

}  // namespace game
