#pragma once
// Counts claims within one player action and shows the combo.
#include "game/app/GameMonoService.h"

namespace game {

class ComboService : public MyGameMonoService {};

}  // namespace game
