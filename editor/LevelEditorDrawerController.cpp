/*
 * Turns a choice in the drop-down into a mode change that listeners hear about. A shortcut key
 * only sets the drop-down's value; the change handler then looks the caption up among the mode
 * names and calls the SetMode that stores the mode and raises both events. Init fills the options
 * first, because the lookup compares captions with those same names.
 */
#include "editor/LevelEditorDrawerController.h"

#include "editor/LevelEditorCellDrawer.h"
#include "engine/core/Error.h"
#include "engine/ui/InputField.h"

namespace editor {

void LevelEditorDrawerController::Init(codebase::Container& container) {
    BaseMonoService::Init(container);
    engine::Check(dropdownInput != nullptr, "the drawer controller needs its mode drop-down");
    std::vector<std::string> names;
    for (EditorDrawMode mode : AllDrawModes) names.emplace_back(DrawModeName(mode));
    dropdownInput->SetOptions(names);
    dropdownInput->optionHeight = OptionHeight;
    if (dropdownTemplate)
        dropdownTemplate->SetSizeDelta(
            {dropdownTemplate->SizeDelta().x, OptionHeight * static_cast<float>(names.size())});
    _drawers.clear();
    for (int i = 0; i < transform().ChildCount(); ++i)
        if (auto* drawer =
                transform().GetChild(i)->gameObject().GetComponent<LevelEditorCellDrawer>())
            _drawers.push_back(drawer);
    for (LevelEditorCellDrawer* drawer : _drawers) drawer->Init(Locator());
    _modes.assign(AllDrawModes.begin(), AllDrawModes.end());
    dropdownInput->onValueChanged.Add(Life(), [this](int) { SetMode(*dropdownInput); });
    // Applies the starting option once, after the tools are initialised, so those that subscribed
    // in their Init hear it.
    SetMode(*dropdownInput);
}

// A caption that matches no mode keeps the current one and raises nothing.
void LevelEditorDrawerController::SetMode(const engine::Dropdown& dropdown) {
    const std::string caption =
        dropdown.Options().empty() ? "" : dropdown.Options()[dropdown.Value()];
    for (EditorDrawMode mode : _modes)
        if (caption == DrawModeName(mode)) {
            SetMode(mode);
            return;
        }
}

void LevelEditorDrawerController::SetMode(EditorDrawMode mode) {
    // During this event Mode() still returns the old mode.
    OnBeforeModeChanged.Raise(_editorDrawMode);
    _editorDrawMode = mode;
    OnModeChanged.Raise(mode);
}

void LevelEditorDrawerController::ClearAll() {
    for (LevelEditorCellDrawer* drawer : _drawers) drawer->ClearAll();
}

void LevelEditorDrawerController::Update() {
    // A q or an e typed into a level name must not switch the mode.
    if (engine::InputField::AnyFocused()) return;
    for (size_t i = 0; i < _shortcuts.size() && i < _modes.size(); ++i)
        if (engine::Input::KeyDown(_shortcuts[i])) dropdownInput->SetValue(static_cast<int>(i));
}

}  // namespace editor
