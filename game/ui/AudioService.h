#pragma once
// One clip per game event, each on its own source at the same volume; all of them, the click
// on a button included, silent while the player has switched sound off.
#include "codebase/ui/BaseSoundManager.h"

namespace game {

class AudioService : public codebase::BaseSoundManager {
public:
    static constexpr float ClipVolume = 0.6f;

    // Scene settings.
    engine::AudioClip winSound, clickSound, grabSound, dropSound, taskAchievedSound,
        stackTransferSound, claimSound, butterflyRevealSound, hammerSound;

    // Gives each clip its source; the click plays on every press of a button.
    void Init(codebase::Container& container) override;

    void PlayWinSound() { PlaySound(winSound); }
    // Tiles moved from one stack to another; a stack was claimed; a butterfly or ball at the
    // bottom of a cell was claimed.
    void PlayStackTransferSound() { PlaySound(stackTransferSound); }
    void PlayClaimSound() { PlaySound(claimSound); }
    void PlayButterflyRevealSound() { PlaySound(butterflyRevealSound); }
    // A claimed object reached its task icon.
    void PlayTaskAchievedSound() { PlaySound(taskAchievedSound); }
    // A stack was picked up; a stack was put down on a cell.
    void PlayGrabSound() { PlaySound(grabSound); }
    void PlayDropSound() { PlaySound(dropSound); }
    // The hammer strikes.
    void PlayHammerSound() { PlaySound(hammerSound); }
};

}  // namespace game
