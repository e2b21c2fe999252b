/*
 * Resets the editor's lasting state or fills it from a level file. Open works in two stages: it
 * checks the file and lays the board out on the grid, and only then replaces the session's record
 * and texts. A failure in either stage changes nothing but the message and its flag.
 */
#include "editor/LevelEditorSession.h"

#include "editor/LevelEditorGridService.h"
#include "engine/core/Error.h"
#include "game/level/LevelValidation.h"

namespace editor {

namespace {

// Trims what std::to_string pads: 2.5 goes from "2.500000" to "2.5", and 10 from "10.000000" to
// "10." and then "10", as the point shields the zero before it.
std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void LevelEditorSession::Start(const std::filesystem::path& folder) {
    levelsFolder = folder;
    openedFile.reset();
    baseRecord = NewLevelRecord();
    drawing = {};
    levelName.clear();
    timeText.clear();
    moveText.clear();
    message.clear();
    messageIsGood = true;
    view.reset();
    playTestRecord.reset();
}

bool LevelEditorSession::Open(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    game::LevelFileCheck check = game::CheckLevelFile(file);
    if (!check.level) {
        message = check.problems.empty() ? name + " does not read"
                                         : game::FormatProblem(name, check.problems.front());
        messageIsGood = false;
        return false;
    }
    try {
        // A throw here comes before the assignment, so the previous drawing survives.
        drawing = LayOutOnGrid(*check.level, LevelEditorGridService::GridSize);
    } catch (const engine::InputError& e) {
        message = "cannot open " + name + ": " + e.what();
        messageIsGood = false;
        return false;
    }
    baseRecord = check.level->Clone();
    openedFile = file;
    levelName = file.stem().string();
    timeText = baseRecord.time > 0 ? Number(baseRecord.time) : "";
    moveText = baseRecord.moveCount > 0 ? std::to_string(baseRecord.moveCount) : "";
    int errors = 0;
    // Errors do not stop a readable level from opening; they only turn the message bad. Whatever
    // is not an error counts as a warning.
    for (const auto& problem : check.problems) errors += problem.severity == game::Severity::Error;
    message = "opened " + name;
    messageIsGood = errors == 0;
    if (!check.problems.empty())
        message += " (" + std::to_string(errors) + " errors, " +
                   std::to_string(check.problems.size() - errors) +
                   " warnings; first: " + game::FormatProblem(name, check.problems.front()) + ")";
    return true;
}

}  // namespace editor
