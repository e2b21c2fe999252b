#include "game/play/TileBaseAnimUtility.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"

namespace game::TileBaseAnimUtility {

namespace {

constexpr float ColorDurationSeconds = 0.1f;

// The cell's own copy of its look, so a highlight tints this cell only.
const std::shared_ptr<engine::Material>& OwnMaterial(HexTileBase& tileBase) {
    engine::Check(tileBase.HexRenderer() != nullptr, "a board cell without its hex renderer");
    const std::shared_ptr<engine::Material>& material = tileBase.HexRenderer()->GetMaterial();
    engine::Tweens::KillByTarget(material.get());
    return material;
}

}  // namespace

void DOColor(HexTileBase& tileBase, engine::Color color) {
    engine::DOColor(OwnMaterial(tileBase), color, ColorDurationSeconds);
}

void DOMaterialColor(HexTileBase& tileBase, std::shared_ptr<engine::Material> material) {
    engine::Check(material != nullptr, "DOMaterialColor needs a material");
    engine::MeshRenderer* renderer = tileBase.HexRenderer();
    engine::DOColor(OwnMaterial(tileBase), material->color, ColorDurationSeconds)
        .BindTo(renderer->Life())
        .OnComplete([renderer, material] { renderer->SetSharedMaterial(material); });
}

engine::Sequence PlayReturnTilesToBase(HexTileBase& tileBase, float durationSeconds) {
    return PlayMoveTilesToBase(tileBase.HoldingTiles(), tileBase, durationSeconds);
}

engine::Sequence PlayMoveTilesToBase(std::vector<HexTile*> tiles, HexTileBase& tileBase,
                                     float durationSeconds) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    for (size_t i = 0; i < tiles.size(); ++i) {
        engine::Vec3 place =
            tileBase.GetPlacePositionForIndex(static_cast<int>(i), tiles[i]->ColorIndex());
        sequence.Join(engine::DOMove(tiles[i]->transform(), place, durationSeconds));
    }
    return sequence;
}

}  // namespace game::TileBaseAnimUtility
