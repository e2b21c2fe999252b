#pragma once
// Frames the board and turns the view half way round it.
#include "game/app/GameMonoService.h"

namespace game {

class CameraController : public MyGameMonoService {};

}  // namespace game
