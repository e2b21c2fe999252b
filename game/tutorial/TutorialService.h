#pragma once
// The game's tutorials: the first level's guided drops and the camera-rotation tutorial.
#include "game/app/GameMonoService.h"

namespace game {

// Runs scripted tutorial phases with a pointing hand.
class BaseTutorialService : public GameMonoService {};

class TutorialService : public BaseTutorialService {};

}  // namespace game
