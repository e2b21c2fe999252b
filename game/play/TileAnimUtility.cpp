#include "game/play/TileAnimUtility.h"

#include "engine/tween/TransformTweens.h"
#include "game/board/HexTile.h"

namespace game::TileAnimUtility {

engine::Sequence ReturnJellyRigsToOriginal(HexTile& tile, const HexTile& original, float duration) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    const auto& rigs = tile.JellyTile()->jellyRigs;
    const auto& rest = original.JellyTile()->jellyRigs;
    for (size_t i = 0; i < rigs.size() && i < rest.size(); ++i) {
        engine::Transform& rig = rigs[i]->transform();
        const engine::Transform& at = rest[i]->transform();
        sequence.Join(engine::DOLocalMove(rig, at.LocalPosition(), duration))
            .Join(engine::DOLocalRotateQuaternion(rig, at.LocalRotation(), duration));
    }
    return sequence;
}

}  // namespace game::TileAnimUtility
