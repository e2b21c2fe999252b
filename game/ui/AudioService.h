#pragma once
// One clip per game event, each on its own source.
#include "codebase/ui/BaseSoundManager.h"

namespace game {

class AudioService : public codebase::BaseSoundManager {
public:
    // A stack was picked up; a stack was put down on a cell. Silent for now.
    void PlayGrabSound() {}
    void PlayDropSound() {}
};

}  // namespace game
