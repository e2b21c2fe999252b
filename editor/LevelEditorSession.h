#pragma once
// What the editor keeps while its scene is away (a play-test loads the game scene) and what it
// was started with: the levels folder, the file that was opened and its record, the drawing,
// the texts of the save panel and where the camera looked. Class-wide, like everything that
// outlives a scene.
#include <filesystem>
#include <optional>
#include <string>

#include "editor/EditorLevel.h"
#include "engine/math/Vector.h"
#include "game/level/LevelData.h"

namespace editor {

struct EditorView {
    engine::Vec3 cameraPosition;
    float zoom = 0;
};

struct LevelEditorSession {
    static inline std::filesystem::path levelsFolder;
    static inline std::optional<std::filesystem::path> openedFile;  // replaced without asking
    static inline game::LevelData baseRecord;  // the fields the editor does not draw
    static inline EditorDrawing drawing;
    static inline std::string levelName, timeText, moveText;
    static inline std::string message;  // shown in the result text when the scene starts
    static inline bool messageIsGood = true;
    static inline std::optional<EditorView> view;
    static inline std::optional<game::LevelData> playTestRecord;

    // A fresh session on `folder`: an empty drawing on a new level record.
    static void Start(const std::filesystem::path& folder);
    // Reads `file` through the level reader and lays its board on the grid; false, with the
    // reason in `message`, when it does not read or does not fit (the drawing stays empty).
    static bool Open(const std::filesystem::path& file);
};

}  // namespace editor
