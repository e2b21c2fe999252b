#pragma once
// A picture of a branch of the interface: the rects, images, texts and canvas groups of an
// object and everything below it, copied as they are now. The copy shows what the original
// shows at this moment; it has no behaviour and lets the pointer through.
#include "engine/scene/GameObject.h"

namespace game {

// The copy is made under `parent`, at the original's anchored position (callers move it).
engine::GameObject* CopyInterface(const engine::GameObject& original, engine::Transform& parent);

}  // namespace game
