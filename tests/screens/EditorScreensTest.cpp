// The level editor as a designer sees it, drawn headless: the empty grid, and a drawn board with
// stacks of several colours, a butterfly and a ball, the colour selector open and the save panel
// filled in. The pictures stay in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <set>

#include "editor/LevelEditorColorSelector.h"
#include "editor/LevelEditorContainer.h"
#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorSave.h"
#include "editor/LevelEditorScene.h"
#include "editor/LevelEditorSession.h"
#include "editor/LevelEditorTileBaseDrawer.h"
#include "editor/LevelEditorTileDrawer.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "game/level/ColorCodes.h"
#include "screens/ScreenCapture.h"

namespace {

using namespace editor;

// Runs the editor scene in its own temporary folder, with prefs and analytics kept in memory, so a
// run leaves nothing behind but its pictures.
class EditorScreensTest : public ::testing::Test {
protected:
    EditorScreensTest() {
        engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
        engine::Sdk::SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(folder);
        // The session gets its folder and the scene its name before the load, which needs both.
        // The three frames after it let the new scene update before a test draws or captures it.
        LevelEditorSession::Start(folder);
        RegisterLevelEditorScenes();
        engine::SceneManager::LoadNow(LevelEditorSceneName);
        engine.RunFrames(3);
    }
    ~EditorScreensTest() override {
        // The scene goes first, while the analytics and prefs that its objects may use on their
        // way out are still there.
        engine::SceneManager::Unload();
        engine::Sdk::SetAnalytics(nullptr);
        engine::SetCurrentPrefs(nullptr);
        std::error_code error;
        // The form with an error code does not throw, which a destructor must not do.
        std::filesystem::remove_all(folder, error);
    }
    template <class T>
    T& Service() {
        // Looks the container up in the current scene on each call, so it works only while the
        // editor scene is loaded.
        return *engine::CurrentScene().FindObjectOfType<LevelEditorContainer>()->Resolve<T>();
    }
    engine::Vec2 ScreenOf(int x, int z) {
        EditorGridCell* cell = Service<LevelEditorGridService>().CellAt({x, 0, z});
        // Aims at the middle of the cell's collider and not at its origin, so the pointer lands
        // inside the area that takes the hit.
        engine::Vec3 centre = cell->transform().TransformPoint(cell->SquareCollider()->Center());
        return engine::Vec2(
            Service<LevelEditorGridService>().mainCamera->WorldToScreenPoint(centre));
    }
    int DistinctColours(const std::vector<uint8_t>& pixels) {
        std::set<uint32_t> seen;
        // Looks at one pixel in 97 to stay quick on a full picture. Pixels are four bytes and the
        // fourth is left out: red 255, green 128 and blue 0 pack into 0xFF8000. The bound keeps a
        // cut-off last pixel from being read.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
            seen.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        return static_cast<int>(seen.size());
    }

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hivestack-editor-screens-" + std::to_string(::getpid()));
    // Declared before the capture, which keeps hold of it, and built before the constructor's body
    // loads the scene.
    engine::Engine engine;
    testing_support::ScreenCapture capture{engine};
};

TEST_F(EditorScreensTest, TheEmptyEditor) {
    auto pixels = capture.Save("editor-empty.png");
    // A blank frame would give a single colour.
    EXPECT_GT(DistinctColours(pixels), 10) << "not a blank frame";
}

TEST_F(EditorScreensTest, ADrawnBoardWithTheSelectorOpenAndTheSavePanelFilledIn) {
    auto& tiles = *Service<LevelEditorDrawerController>().GetDrawer<LevelEditorTileDrawer>();
    auto& grid = Service<LevelEditorGridService>();
    struct Stack {
        int x, z;
        std::vector<int> colors;
    };
    // Together they cover the cases worth seeing: plain and mixed stacks, the butterfly and the
    // ball alone and under tiles, and cells with an empty list, which are marked but hold nothing.
    const Stack stacks[] = {{13, 12, {0, 0, 1}},
                            {14, 12, {2, 2, 2, 2}},
                            {15, 12, {}},
                            {13, 13, {game::ButterflyColor, 3, 3}},
                            {14, 13, {1, 1}},
                            {15, 13, {game::ImmovableBallColor}},
                            {13, 14, {4}},
                            {14, 14, {}},
                            {15, 14, {game::ImmovableBallColor, 5, 5, 6}},
                            {12, 13, {game::ButterflyColor}},
                            {16, 13, {7, 7}}};
    auto* marks = Service<LevelEditorDrawerController>().GetDrawer<LevelEditorTileBaseDrawer>();
    for (const Stack& s : stacks) {
        game::HexTileBase& holder = *grid.CellAt({s.x, 0, s.z})->TileBase();
        // The cell is made part of the board before tiles are drawn on it; for an empty list this
        // is all that happens.
        marks->ActivateBase(holder);
        for (int color : s.colors) tiles.DrawNewTile(holder, color);
    }
    Service<LevelEditorColorSelector>().SelectItem(2);
    auto& save = Service<LevelEditorSave>();
    save.saveNameInput->SetText("meadow_03");
    save.timeInput->SetText("3");
    save.moveInput->SetText("40");
    save.Save();
    // The pointer moves after the saving, and the frames that follow let the hover show in the
    // picture.
    engine.Script()->Move(ScreenOf(14, 14));  // hovering an empty marked cell
    engine.RunFrames(3);
    auto pixels = capture.Save("editor-drawn.png");
    // The bar is higher than for the empty editor, so a picture without the drawn stacks is less
    // likely to pass.
    EXPECT_GT(DistinctColours(pixels), 30);
}

}  // namespace
