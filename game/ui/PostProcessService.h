#pragma once
// The vignette that warns of a nearly full board.
#include "game/app/GameMonoService.h"

namespace game {

class PostProcessService : public MyGameMonoService {};

}  // namespace game
