#pragma once
// One clip per game event, each on its own source.
#include "codebase/ui/BaseSoundManager.h"

namespace game {

class AudioService : public codebase::BaseSoundManager {
public:
    void PlayStackTransferSound() {}
    void PlayClaimSound() {}
    void PlayButterflyRevealSound() {}
    // A claimed object reached its task icon. Silent until the clips are in.
    void PlayTaskAchievedSound() {}
    // A stack was picked up; a stack was put down on a cell. Silent until the clips are in.
    void PlayGrabSound() {}
    void PlayDropSound() {}
};

}  // namespace game
