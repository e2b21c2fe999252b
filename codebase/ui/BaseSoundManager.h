#pragma once
// Plays the game's sounds, switched by the player's sound setting.
#include "codebase/container/BaseMonoService.h"

namespace codebase {

class BaseSoundManager : public BaseMonoService {};

}  // namespace codebase
