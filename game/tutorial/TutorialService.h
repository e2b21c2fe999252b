#pragma once
// The game's tutorials: the first level's guided drops and the camera-rotation tutorial.
#include "codebase/container/ServiceLocator.h"
#include "game/app/GameMonoService.h"
#include "game/level/PlayerInventory.h"

namespace game {

// Runs scripted tutorial phases with a pointing hand.
class BaseTutorialService : public GameMonoService {};

class TutorialService : public BaseTutorialService {
public:
    // True while the level counter is 0: the tutorial level and the first real level after it.
    // No mid-level save is kept there.
    bool IsLevelTutorial() const {
        auto* inventory = Locator() ? Locator()->Resolve<PlayerInventory>() : nullptr;
        return inventory && inventory->GetAmount<LevelItem>() == 0;
    }
};

}  // namespace game
