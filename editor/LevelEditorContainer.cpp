/*
 * Sets the editor up in one pass: every service is registered before any is initialised, so one
 * may look up another during its own Init.
 */
#include "editor/LevelEditorContainer.h"

#include "codebase/container/ContainerManager.h"
#include "codebase/pool/Pool.h"
#include "editor/LevelEditorCameraController.h"
#include "editor/LevelEditorColorSelector.h"
#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorSave.h"

namespace editor {

void LevelEditorContainer::Start() {
    codebase::ContainerManager::AddContainer(this);
    Install();
}

void LevelEditorContainer::Install() {
    Container::Install();
    codebase::Pool::Init();
    RegisterMono<LevelEditorGridService>();
    RegisterMono<LevelEditorDrawerController>();
    RegisterMono<LevelEditorCameraController>();
    RegisterMono<LevelEditorColorSelector>();
    RegisterMono<LevelEditorSave>();
    GetServiceLocator()->InitAll(*this);
    // Restoring draws on generated cells through initialised tools, so it has to come after
    // InitAll.
    Resolve<LevelEditorSave>()->RestoreSession();
}

}  // namespace editor
