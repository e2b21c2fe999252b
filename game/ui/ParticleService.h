#pragma once
// Star trails that carry a claimed colour to its task.
#include "game/app/GameMonoService.h"

namespace game {

class ParticleService : public MyGameMonoService {};

}  // namespace game
