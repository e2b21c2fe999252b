#pragma once
// One clip per game event, each on its own source.
#include "codebase/ui/BaseSoundManager.h"

namespace game {

class AudioService : public codebase::BaseSoundManager {
public:
    // A claimed object reached its task icon. Silent until the clips are in.
    void PlayTaskAchievedSound() {}
};

}  // namespace game
