#pragma once
// Coins: claims that fly to the coin display and spending.
#include "codebase/container/BaseMonoService.h"

namespace game {

class CoinService : public codebase::BaseMonoService {};

}  // namespace game
