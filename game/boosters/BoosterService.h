#pragma once
// The boosters: unlocks, tokens and their panels.
#include "game/app/GameMonoService.h"

namespace game {

class BoosterService : public MyGameMonoService {};

}  // namespace game
