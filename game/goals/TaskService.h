#pragma once
// The level's tasks: counts, icons and the win test.
#include "game/app/GameMonoService.h"

namespace game {

class TaskService : public MyGameMonoService {};

}  // namespace game
