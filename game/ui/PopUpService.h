#pragma once
// The queue of modal panels; the game is paused while any is open.
#include "game/app/GameMonoService.h"

namespace game {

class PopUpService : public MyGameMonoService {};

}  // namespace game
