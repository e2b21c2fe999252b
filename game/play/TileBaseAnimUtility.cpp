/*
 * Animates a whole cell: its stack of tiles through move and scale tweens, and its highlight
 * through the colour of its material. Stack builders take each place from the cell by index and
 * colour, and run all tiles at the same time. Both colour functions go through OwnMaterial, which
 * stops the running fade before a new one is made, so the latest request wins.
 */
#include "game/play/TileBaseAnimUtility.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"

namespace game::TileBaseAnimUtility {

namespace {

constexpr float ColorSeconds = 0.1f;

// The cell's own copy of its look, so a highlight never tints the shared cell material.
const std::shared_ptr<engine::Material>& OwnMaterial(HexTileBase& tileBase) {
    engine::Check(tileBase.HexRenderer() != nullptr, "a board cell needs its hex renderer");
    const std::shared_ptr<engine::Material>& material = tileBase.HexRenderer()->GetMaterial();
    // Killing by target also drops a pending DOMaterialColor completion, which would otherwise
    // swap the material in the middle of a new highlight. Callers must create their tween after
    // this call, or it would be stopped too.
    engine::Tweens::KillByTarget(material.get());
    return material;
}

}  // namespace

engine::Sequence PlaySpawn(HexTileBase& tileBase, float durationSeconds) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (tileBase.IsEmpty()) return sequence;
    const std::vector<HexTile*>& tiles = tileBase.HoldingTiles();
    // The empty case has to return before this, since front() needs at least one tile.
    engine::Vec3 start = tileBase.GetPlacePositionForIndex(0, tiles.front()->ColorIndex());
    for (int i = 0; i < tileBase.TileCount(); ++i) {
        engine::Transform& tile = tiles[i]->transform();
        // Position and scale are written at once, not when the sequence first updates, so the
        // tiles never show at full size beforehand. The bottom tile starts at its own place and
        // only grows.
        tile.SetPosition(start);
        tile.SetLocalScale(engine::Vec3::Zero());
        engine::Vec3 place = tileBase.GetPlacePositionForIndex(i, tiles[i]->ColorIndex());
        sequence.Join(engine::DOMove(tile, place, durationSeconds).SetEase(engine::Ease::OutBack))
            .Join(engine::DOScale(tile, 1.0f, durationSeconds).SetEase(engine::Ease::OutBack));
    }
    return sequence;
}

void DOColor(HexTileBase& tileBase, engine::Color color) {
    engine::DOColor(OwnMaterial(tileBase), color, ColorSeconds);
}

void DOMaterialColor(HexTileBase& tileBase, std::shared_ptr<engine::Material> material) {
    engine::Check(material != nullptr, "DOMaterialColor needs a material to return to");
    engine::MeshRenderer* renderer = tileBase.HexRenderer();
    // The lambda's copy of `material` keeps it alive until the fade ends; the renderer is a plain
    // pointer, hence the binding to its life.
    engine::DOColor(OwnMaterial(tileBase), material->color, ColorSeconds)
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
        // The index is the one in `tiles`, not in the cell's stack, so a partial list is laid out
        // from the bottom place upward.
        engine::Vec3 place =
            tileBase.GetPlacePositionForIndex(static_cast<int>(i), tiles[i]->ColorIndex());
        sequence.Join(engine::DOMove(tiles[i]->transform(), place, durationSeconds));
    }
    return sequence;
}

}  // namespace game::TileBaseAnimUtility
