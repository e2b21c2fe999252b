#pragma once
// The boosters' part of the game scene: the crush booster's button with its token badge and
// price label at the bottom of the screen, the hammer template, and the two shared panels.
#include "engine/scene/Scene.h"

namespace game::BoosterContent {

// Needs the interface canvases of UiContent::Install and the BoosterService under `container`.
void Install(engine::Scene& scene, engine::GameObject& container);

}  // namespace game::BoosterContent
