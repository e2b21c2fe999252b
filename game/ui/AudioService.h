#pragma once
// One clip per game event, each on its own source.
#include "codebase/ui/BaseSoundManager.h"

namespace game {

class AudioService : public codebase::BaseSoundManager {};

}  // namespace game
