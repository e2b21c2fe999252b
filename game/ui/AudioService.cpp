/*
 * Init registers each clip with the base sound manager at one shared volume, then names
 * clickSound, already registered, as the click.
 */
#include "game/ui/AudioService.h"

namespace game {

void AudioService::Init(codebase::Container& container) {
    BaseSoundManager::Init(container);
    for (const engine::AudioClip* clip :
         {&winSound, &clickSound, &grabSound, &dropSound, &taskAchievedSound, &stackTransferSound,
          &claimSound, &butterflyRevealSound, &hammerSound})
        InitSound(*clip, ClipVolume);
    SetClickSound(clickSound);
}

}  // namespace game
