#pragma once
// Places a level's stacks and chooses where and which stacks appear next.
#include "game/app/GameMonoService.h"

namespace game {

class HexTileManager : public MyGameMonoService {};

}  // namespace game
