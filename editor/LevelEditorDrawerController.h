#pragma once
// Chooses the drawing mode: the mode drop-down, and the keys Q, E, R, T, Y, U, I, O, P, the i-th
// of which picks the i-th mode through the drop-down. Owns the drawing tools, which sit on its
// direct children, and raises the mode change before and after it happens.
#include <array>
#include <vector>

#include "codebase/container/BaseMonoService.h"
#include "editor/EditorDrawMode.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/ui/Dropdown.h"

namespace editor {

class LevelEditorCellDrawer;

class LevelEditorDrawerController final : public codebase::BaseMonoService {
public:
    static constexpr float OptionHeight = 60;

    engine::Event<EditorDrawMode> OnBeforeModeChanged;  // with the old mode
    engine::Event<EditorDrawMode> OnModeChanged;        // with the new mode

    // Scene settings.
    engine::Dropdown* dropdownInput = nullptr;
    engine::RectTransform* dropdownTemplate = nullptr;

    EditorDrawMode Mode() const { return _editorDrawMode; }
    void Init(codebase::Container& container) override;
    // The drop-down's change action: the mode whose name is the drop-down's caption.
    void SetMode(const engine::Dropdown& dropdown);
    void SetMode(EditorDrawMode mode);
    // Every tool clears what it drew.
    void ClearAll();
    // The first tool of type T, or null.
    template <class T>
    T* GetDrawer() const {
        for (LevelEditorCellDrawer* drawer : _drawers)
            if (auto* typed = dynamic_cast<T*>(drawer)) return typed;
        return nullptr;
    }

    void Update() override;

private:
    std::vector<LevelEditorCellDrawer*> _drawers;
    std::vector<EditorDrawMode> _modes;
    EditorDrawMode _editorDrawMode = EditorDrawMode::AddTile;
    static constexpr std::array<engine::Key, 9> _shortcuts{
        engine::Key::Q, engine::Key::E, engine::Key::R, engine::Key::T, engine::Key::Y,
        engine::Key::U, engine::Key::I, engine::Key::O, engine::Key::P};
};

}  // namespace editor
