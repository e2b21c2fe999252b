#pragma once
// The drawing tools. A tool reacts only while it is enabled (its mode is on). A single-cell tool
// handles the cell pressed and, when painting is allowed, every cell the pointer enters while
// the button is held: it deletes what the cell has, or draws on a cell that takes a drawing.
#include "codebase/container/ServiceLocator.h"
#include "editor/EditorGridCell.h"
#include "engine/scene/Component.h"

namespace editor {

class LevelEditorDrawerController;
class LevelEditorGridService;

class LevelEditorCellDrawer : public engine::Behaviour {
public:
    bool IsEnabled() const { return _isEnabled; }
    codebase::ServiceLocator* Locator() const { return _locator; }
    LevelEditorDrawerController* DrawerController() const { return _drawerController; }

    virtual void Init(codebase::ServiceLocator* locator);
    virtual void ClearAll() = 0;

protected:
    void SetToolEnabled(bool enabled) { _isEnabled = enabled; }

private:
    codebase::ServiceLocator* _locator = nullptr;
    LevelEditorDrawerController* _drawerController = nullptr;
    bool _isEnabled = false;
};

class LevelEditorSingleCellDrawer : public LevelEditorCellDrawer {
public:
    bool isPaintAllowed = true;  // scene setting

    void Init(codebase::ServiceLocator* locator) override;
    virtual void DrawElement(EditorGridCell& cell) = 0;
    virtual void DeleteElement(EditorGridCell& cell) = 0;
    virtual bool HasDrawElement(const EditorGridCell& cell) const = 0;
    virtual bool IsCellPlaceable(const EditorGridCell& cell) const = 0;

protected:
    LevelEditorGridService* GridService() const { return _gridService; }

private:
    void Press(EditorGridCell* cell);
    void Enter(EditorGridCell* cell);
    void HandleCell(EditorGridCell& cell);

    LevelEditorGridService* _gridService = nullptr;
    bool _isDrawing = false;
};

}  // namespace editor
