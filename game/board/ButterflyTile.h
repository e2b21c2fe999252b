#pragma once
// The butterfly tile (colour code -2): a soft tile in a double slot at the bottom of a stack,
// claimed on its own once it is the top tile; it then becomes a flying Butterfly.
#include "game/board/SpecialTile.h"

namespace game {

class ButterflyTile final : public SpecialTile {};

}  // namespace game
