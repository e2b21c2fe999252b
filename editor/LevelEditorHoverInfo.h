#pragma once
// The line under the editor's top bar: the mode, the selected colour, and the cell under the
// pointer with its stack from bottom to top, so a designer can read what a press will change.
#include "codebase/container/Container.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace editor {

class LevelEditorGridService;
class LevelEditorDrawerController;
class LevelEditorTileDrawer;

class LevelEditorHoverInfo final : public engine::Behaviour {
public:
    // Scene settings.
    engine::Text* text = nullptr;
    codebase::Container* container = nullptr;  // the editor's

    void LateUpdate() override;
};

}  // namespace editor
