/*
 * Stores a tile's height purely as bone scale.
 */
#include "game/board/JellyTile.h"

#include "engine/core/Error.h"

namespace game {

namespace {

void CheckRig(const std::vector<engine::Transform*>& bones) {
    engine::Check(bones.size() >= 2, "JellyTile: the rig needs at least two bones");
}

}  // namespace

void JellyTile::SetHeight(float height) {
    CheckRig(bones);
    // The other two axes keep their scale: at height 0.5, unit bones become (0.5, 1, 1) for bone 0
    // and (1, 1, 0.5) for the rest.
    engine::Vec3 base = bones[0]->LocalScale();
    bones[0]->SetLocalScale({height, base.y, base.z});
    for (size_t i = 1; i < bones.size(); ++i) {
        engine::Vec3 scale = bones[i]->LocalScale();
        bones[i]->SetLocalScale({scale.x, scale.y, height});
    }
}

float JellyTile::GetHeight() const {
    CheckRig(bones);
    return bones[1]->LocalScale().z;
}

}  // namespace game
