#pragma once
// Polls the pointer once per frame and reports presses, holds and releases on stacks.
#include "game/app/GameMonoService.h"

namespace game {

class InputHandler : public MyGameMonoService {};

}  // namespace game
