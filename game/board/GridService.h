#pragma once
// The board of a level: its cells, their neighbours, and the board-wide questions.
#include "game/app/GameMonoService.h"

namespace game {

class GridService : public MyGameMonoService {};

}  // namespace game
