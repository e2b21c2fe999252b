#pragma once
// The in-game interface: panels, gain texts, confetti and the win and fail openings.
#include "game/app/GameMonoService.h"

namespace game {

class UIService : public MyGameMonoService {};

}  // namespace game
