#pragma once
// The game scene: the container object with every service object under it, and the scene
// content the services are given. Each level is one load of this scene.
#include "engine/scene/Scene.h"

namespace game {

inline constexpr const char* GameSceneName = "game";

void BuildGameScene(engine::Scene& scene);
// Registers the builder with the scene manager under GameSceneName.
void RegisterGameScene();

}  // namespace game
