#pragma once
// The immovable ball (colour code -3): pins its stack to the cell, is claimed on its own once
// it is the top tile. It is rigid: its height is the size of the ball and never changes.
#include "game/board/SpecialTile.h"

namespace game {

class ImmovableBallTile final : public SpecialTile {
public:
    engine::Transform* ballPivot = nullptr;  // scene setting: the ball model's pivot

    void SetHeight(float) override {}
    float GetHeight() const override { return ballPivot->LocalScale().x; }
};

}  // namespace game
