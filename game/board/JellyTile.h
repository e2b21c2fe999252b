#pragma once
// The soft body of a tile: a few rigid bodies held to the tile by springs, and the bones that
// shape its mesh. The rig's bodies stay kinematic until the tile manager switches jelly on. The
// height of a tile is a scale of its bones: bone 0 carries it on its x scale, every other bone
// on its z scale (the bones' own axes, turned so that those point up).
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace game {

class JellyTile : public engine::Component {
public:
    std::vector<engine::Rigidbody*> jellyRigs;
    std::vector<engine::Collider*> rigColliders;
    std::vector<engine::Transform*> bones;

    // A rig of fewer than two bones is a programming error.
    void SetHeight(float height);
    float GetHeight() const;  // the z scale of bone 1
};

}  // namespace game
