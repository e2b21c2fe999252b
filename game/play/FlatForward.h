#pragma once
// The horizontal heading of a view, which a carried stack leans ahead along and the arrows of
// special tiles turn to.
#include "engine/scene/Transform.h"

namespace game {

// The forward axis of `view` without its vertical part, normalised; zero when the view looks
// straight up or down.
inline engine::Vec3 FlatForward(const engine::Transform& view) {
    engine::Vec3 forward = view.Forward();
    forward.y = 0;
    float length = forward.Length();
    return length <= 0.00001f ? engine::Vec3::Zero() : forward / length;
}

}  // namespace game
