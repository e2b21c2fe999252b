#pragma once
// The container of the editor scene. None of the game's services run here: when the scene
// starts it registers the editor's five services in a fixed order (grid, drawing tools, camera,
// colour selector, save panel), initialises them in that order, then lays the session's drawing
// on the grid.
#include "codebase/container/Container.h"

namespace editor {

class LevelEditorContainer final : public codebase::Container {
public:
    void Start() override;
    void Install() override;
};

}  // namespace editor
