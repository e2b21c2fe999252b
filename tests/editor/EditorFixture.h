/*
 * Replaces the process-wide stores with in-memory ones, gives each test its own folder and starts
 * an editor session there, then undoes this when the test ends. A test calls StartEditor before
 * the other helpers, because they look up services and objects in the loaded scene at each call.
 * The input helpers feed the engine's script and then run frames, so the editor has had its turn
 * to react when they return.
 */
#pragma once
// The editor scene loaded headless on an in-memory store, its start-up run, and a scripted
// designer: pointer moves, presses and strokes over grid cells and interface elements, keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codebase/container/ServiceLocator.h"
#include "editor/LevelEditorCameraController.h"
#include "editor/LevelEditorColorSelector.h"
#include "editor/LevelEditorContainer.h"
#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorSave.h"
#include "editor/LevelEditorScene.h"
#include "editor/LevelEditorSession.h"
#include "editor/LevelEditorTileBaseDrawer.h"
#include "editor/LevelEditorTileDrawer.h"
#include "engine/core/Engine.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/board/HexTile.h"

namespace testing_support {

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() {
        engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
        engine::Sdk::SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
        // The process id keeps test programs running side by side apart, and the test name
        // separates tests within one process. A folder left under the same name is cleared first,
        // so a test starts with no levels on disk.
        folder = std::filesystem::temp_directory_path() /
                 ("hivestack-editor-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        editor::LevelEditorSession::Start(folder);
        editor::RegisterLevelEditorScenes();
    }
    ~EditorFixture() override {
        // The scene goes first, while the preferences and analytics that its objects may use
        // during teardown are still set.
        engine::SceneManager::Unload();
        engine::Sdk::SetAnalytics(nullptr);
        engine::SetCurrentPrefs(nullptr);
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Loads the editor scene and runs its start-up frame and the frame that opens the selector.
    void StartEditor() {
        engine::SceneManager::LoadNow(editor::LevelEditorSceneName);
        engine.RunFrames(2);
    }

    template <class T>
    T& Service() {
        auto* container = engine::CurrentScene().FindObjectOfType<editor::LevelEditorContainer>();
        EXPECT_NE(container, nullptr);
        return *container->Resolve<T>();
    }
    editor::LevelEditorGridService& Grid() { return Service<editor::LevelEditorGridService>(); }
    editor::LevelEditorDrawerController& Drawers() {
        return Service<editor::LevelEditorDrawerController>();
    }
    editor::LevelEditorTileDrawer& Tiles() {
        return *Drawers().GetDrawer<editor::LevelEditorTileDrawer>();
    }
    editor::LevelEditorTileBaseDrawer& Marks() {
        return *Drawers().GetDrawer<editor::LevelEditorTileBaseDrawer>();
    }
    editor::LevelEditorSave& Save() { return Service<editor::LevelEditorSave>(); }
    editor::EditorGridCell& Cell(int x, int z) { return *Grid().CellAt({x, 0, z}); }

    // Where a cell's square is on the screen.
    engine::Vec2 ScreenOf(int x, int z) {
        // The collider's centre is local to the cell, so it is taken to world space before the
        // camera projects it.
        editor::EditorGridCell& cell = Cell(x, z);
        engine::Vec3 centre = cell.transform().TransformPoint(cell.SquareCollider()->Center());
        return engine::Vec2(Grid().mainCamera->WorldToScreenPoint(centre));
    }
    engine::Vec2 ScreenOf(const std::string& objectName) {
        engine::GameObject* object = engine::CurrentScene().Find(objectName);
        EXPECT_NE(object, nullptr) << objectName;
        // Corners 0 and 2 are diagonal, so their mean is the centre: (10, 20) and (110, 60) give
        // (60, 40). No camera is involved; world units are taken as screen units here.
        auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
        return engine::Vec2((corners[0] + corners[2]) * 0.5f);
    }
    void MoveTo(engine::Vec2 screen) {
        input().Move(screen);
        engine.RunFrame();
    }
    // Move, press and release are separate input steps, split by NextFrame, and three frames are
    // run for the three of them. The pointer is thus in place before the button goes down.
    void Click(engine::Vec2 screen) {
        input().Move(screen);
        input().NextFrame();
        input().Press(screen);
        input().NextFrame();
        input().Release(screen);
        engine.RunFrames(3);
    }
    void ClickCell(int x, int z) { Click(ScreenOf(x, z)); }
    void Tap(engine::Key key) {
        input().TapKey(key);
        engine.RunFrames(2);
    }
    // Puts the drawer in `mode` through its shortcut key.
    void ChooseMode(editor::EditorDrawMode mode) {
        // Indexed by the value of the mode: 0 is Q, 1 is E, 2 is R. A new or reordered mode needs
        // the same change here.
        const engine::Key keys[] = {engine::Key::Q, engine::Key::E, engine::Key::R};
        Tap(keys[static_cast<int>(mode)]);
    }
    std::vector<int> StackOf(int x, int z) {
        std::vector<int> colours;
        for (game::HexTile* tile : Cell(x, z).TileBase()->HoldingTiles())
            colours.push_back(tile->ColorIndex());
        return colours;
    }
    void TypeInto(const std::string& field, const std::string& text) {
        // The click has to come first to give the field the focus; the text gets a frame of its
        // own before Enter is tapped.
        Click(ScreenOf(field));
        input().TypeText(text);
        engine.RunFrame();
        input().TapKey(engine::Key::Enter);
        engine.RunFrame();
    }
    std::string Result() { return Save().saveSuccessfulText->GetText(); }
    engine::ScriptedInput& input() { return *engine.Script(); }

    // Built before the constructor body and destroyed after the destructor body, so the engine
    // exists during both. The member shares its name with the namespace: `engine.` means this
    // object, while `engine::` still finds the namespace.
    engine::Engine engine;
    std::filesystem::path folder;
};

}  // namespace testing_support
