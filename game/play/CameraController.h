#pragma once
// Frames the board and turns the view half way round it.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/app/GameMonoService.h"

namespace game {

class CameraController : public MyGameMonoService {
public:
    // Every update of a half-turn: the camera's forward direction, flattened and normalised.
    engine::Event<engine::Vec3> OnCameraRotate;
};

}  // namespace game
