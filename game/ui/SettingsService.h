#pragma once
// Sound and haptics settings and their pop-up.
#include "game/app/GameMonoService.h"

namespace game {

class SettingsService : public MyGameMonoService {};

}  // namespace game
