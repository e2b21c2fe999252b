#pragma once
// The level editor's scenes: the editor itself (its container with the grid, tools, camera,
// colour selector and save panel, and the interface they use) and the play-test, which is the
// game scene on the drawn level with a way back to the editor. The game never loads either.
#include "engine/scene/Scene.h"

namespace editor {

inline constexpr const char* LevelEditorSceneName = "level-editor";
inline constexpr const char* PlayTestSceneName = "level-editor-play-test";
inline constexpr int EditorCellLayer = 11;  // the editor cells' squares

void BuildLevelEditorScene(engine::Scene& scene);
// The game scene on the session's play-test level, with a BACK button and Esc to return.
void BuildPlayTestScene(engine::Scene& scene);
// Registers both builders with the scene manager.
void RegisterLevelEditorScenes();

}  // namespace editor
