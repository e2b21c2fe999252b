#pragma once
// The task bar's scene content, built in code: the task canvas with the top bar of the portrait
// screen and the holder of its icons, the icon template, the burst a butterfly rises from, and
// the sprites of the special tasks, all given to the task service.
#include "engine/scene/Scene.h"

namespace game {

class TaskService;

// Also hands the task service the board content's flying-butterfly template, so the board
// content must be installed first.
void InstallGoalsContent(engine::Scene& scene, TaskService& taskService);

}  // namespace game
