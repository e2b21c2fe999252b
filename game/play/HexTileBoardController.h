#pragma once
// Turns one drop into a self-settling player action.
#include "game/app/GameMonoService.h"

namespace game {

class HexTileBoardController : public MyGameMonoService {};

}  // namespace game
