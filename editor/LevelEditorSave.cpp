/*
 * Moves a drawing between the grid, a checked level record and the static session state. Save and
 * PlayTest both go through CheckedLevel, which collects the drawing, reads the limits and
 * validates the result; Save then writes a file, while PlayTest hands the record over in memory
 * and loads the game scene. StoreSession and RestoreSession are a pair: what the first keeps
 * before the scene changes, the second lays out again when the editor starts.
 */
#include "editor/LevelEditorSave.h"

#include <stdexcept>

#include "codebase/container/ServiceLocator.h"
#include "editor/LevelEditorCameraController.h"
#include "editor/LevelEditorDrawerController.h"
#include "editor/LevelEditorGridService.h"
#include "editor/LevelEditorScene.h"
#include "editor/LevelEditorSession.h"
#include "editor/LevelEditorTileBaseDrawer.h"
#include "editor/LevelEditorTileDrawer.h"
#include "editor/LevelFiles.h"
#include "engine/core/Input.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "game/board/HexTile.h"

namespace editor {

namespace {

// The problems' summary: how many errors and warnings, and the first of them.
std::string Summary(const std::vector<game::LevelProblem>& problems, game::Severity severity) {
    int count = 0;
    const game::LevelProblem* first = nullptr;
    for (const auto& problem : problems)
        if (problem.severity == severity) {
            if (!first) first = &problem;
            ++count;
        }
    // Empty means no problem of this severity, which Save uses to leave out the warnings part.
    if (!first) return "";
    const char* kind = severity == game::Severity::Error ? " error" : " warning";
    // Two errors read "2 errors; first: " and then the field and text of the first; a single one
    // drops the plural s.
    return std::to_string(count) + kind + (count == 1 ? "" : "s") + "; first: " + first->field +
           ": " + first->what;
}

// Asks the file system, so two spellings of one path match. A missing file sets the error code and
// counts as different.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

void LevelEditorSave::Init(codebase::Container& container) {
    BaseMonoService::Init(container);
    if (saveButton) saveButton->onClick.Add(this, &LevelEditorSave::Save);
    if (playButton) playButton->onClick.Add(this, &LevelEditorSave::PlayTest);
    // Editing the name withdraws a pending confirmation, so typing another name and returning to
    // the first asks again.
    if (saveNameInput)
        saveNameInput->onValueChanged.Add(Life(), [this](std::string) { _confirmReplace.clear(); });
}

void LevelEditorSave::RestoreSession() {
    auto* drawers = Locator()->Resolve<LevelEditorDrawerController>();
    auto* grid = Locator()->Resolve<LevelEditorGridService>();
    auto* marker = drawers->GetDrawer<LevelEditorTileBaseDrawer>();
    auto* tiles = drawers->GetDrawer<LevelEditorTileDrawer>();
    for (const auto& cell : LevelEditorSession::drawing.cells) {
        EditorGridCell* editorCell = grid->CellAt(cell.cellIndex);
        // Skips indices outside the grid and cells already marked, so a repeated index cannot add
        // a second stack to a cell.
        if (!editorCell || editorCell->IsMarked()) continue;
        marker->ActivateBase(*editorCell->TileBase());
        // Colours are replayed in the order CurrentDrawing stored them.
        for (int color : cell.tileColors) tiles->DrawNewTile(*editorCell->TileBase(), color);
    }
    if (saveNameInput) saveNameInput->SetTextWithoutNotify(LevelEditorSession::levelName);
    if (timeInput) timeInput->SetTextWithoutNotify(LevelEditorSession::timeText);
    if (moveInput) moveInput->SetTextWithoutNotify(LevelEditorSession::moveText);
    if (!LevelEditorSession::message.empty())
        Show(LevelEditorSession::message, LevelEditorSession::messageIsGood);
    auto* camera = Locator()->Resolve<LevelEditorCameraController>();
    // With no stored view the scene's own camera position and zoom stay.
    if (LevelEditorSession::view && camera->mainCamera) {
        camera->mainCamera->transform().SetPosition(LevelEditorSession::view->cameraPosition);
        camera->SetZoom(LevelEditorSession::view->zoom);
    }
}

EditorDrawing LevelEditorSave::CurrentDrawing() const {
    EditorDrawing drawing;
    auto* marker =
        Locator()->Resolve<LevelEditorDrawerController>()->GetDrawer<LevelEditorTileBaseDrawer>();
    for (game::HexTileBase* holder : marker->TileBaseList()) {
        game::HexTileBaseData cell;
        cell.cellIndex = holder->Cell()->Index();
        for (game::HexTile* tile : holder->HoldingTiles())
            cell.tileColors.push_back(tile->ColorIndex());
        drawing.cells.push_back(std::move(cell));
    }
    return drawing;
}

// An empty or absent field leaves its limit at 0. The record is built even when a limit fails to
// read, so a caller must look at the problem text before using it.
game::LevelData LevelEditorSave::CurrentLevel(std::string& problem) const {
    float time = 0;
    int moves = 0;
    try {
        if (timeInput && !timeInput->GetText().empty()) time = std::stof(timeInput->GetText());
    } catch (const std::logic_error&) {
        problem = "the time is not a number of minutes";
    }
    try {
        if (moveInput && !moveInput->GetText().empty()) moves = std::stoi(moveInput->GetText());
    } catch (const std::logic_error&) {
        problem = "the move count is too large";
    }
    return BuildLevel(CurrentDrawing(), time, moves, LevelEditorSession::baseRecord);
}

void LevelEditorSave::Save() {
    LevelFileName name = MakeLevelFileName(saveNameInput ? saveNameInput->GetText() : "");
    if (!name.problem.empty()) return Show("Not saved: " + name.problem, false);
    game::LevelData level;
    std::vector<game::LevelProblem> problems;
    if (!CheckedLevel("Not saved: ", level, problems)) return;
    std::filesystem::path file = LevelEditorSession::levelsFolder / name.fileName;
    std::error_code error;
    bool opened = LevelEditorSession::openedFile && SameFile(*LevelEditorSession::openedFile, file);
    // Say b.json is open and a.json also exists: saving as a is refused once and its name
    // remembered, and the second press finds the names equal and writes. Saving b goes straight
    // through.
    if (std::filesystem::exists(file, error) && !opened && _confirmReplace != name.fileName) {
        _confirmReplace = name.fileName;
        return Show("Press save again to replace " + name.fileName, false);
    }
    std::string failure = WriteFileAtomically(file, level.ToJson() + "\n");
    if (!failure.empty()) return Show("Not saved: " + failure, false);
    // Reached only after a successful write. A failed one leaves the confirmation standing, so a
    // retry does not ask again; a successful one makes this the opened file, which later saves
    // replace without asking.
    _confirmReplace.clear();
    LevelEditorSession::openedFile = file;
    std::string warnings = Summary(problems, game::Severity::Warning);
    Show("Saved " + name.fileName + (warnings.empty() ? "" : " with " + warnings), true);
}

bool LevelEditorSave::CheckedLevel(const std::string& refusal, game::LevelData& level,
                                   std::vector<game::LevelProblem>& problems) {
    std::string problem;
    level = CurrentLevel(problem);
    // The checks would speak of a width of 0; the designer has simply not drawn yet.
    if (level.tileBases->empty()) problem = "no cell is marked yet";
    // Reading problems end here, before validation, so the designer sees the cause and not errors
    // that follow from a limit left at 0.
    if (!problem.empty()) {
        Show(refusal + problem, false);
        return false;
    }
    problems = game::ValidateLevel(level);
    // Warnings alone still return true and stay in the list for the caller to show.
    if (!game::HasErrors(problems)) return true;
    Show(refusal + Summary(problems, game::Severity::Error), false);
    return false;
}

void LevelEditorSave::PlayTest() {
    game::LevelData level;
    std::vector<game::LevelProblem> problems;
    if (!CheckedLevel("Cannot play: ", level, problems)) return;
    // Must run while the grid and the panel still exist, since they are its source. A refused
    // level never gets here and leaves the session as it was.
    StoreSession();
    LevelEditorSession::playTestRecord = std::move(level);
    // Whatever the level does, the player's own progress and analytics never hear of it.
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    engine::Sdk::SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
    // Comes last, so the game scene starts with the record and the in-memory stores in place.
    engine::SceneManager::LoadScene(PlayTestSceneName);
}

void LevelEditorSave::StoreSession() const {
    LevelEditorSession::drawing = CurrentDrawing();
    if (saveNameInput) LevelEditorSession::levelName = saveNameInput->GetText();
    if (timeInput) LevelEditorSession::timeText = timeInput->GetText();
    if (moveInput) LevelEditorSession::moveText = moveInput->GetText();
    LevelEditorSession::message = saveSuccessfulText ? saveSuccessfulText->GetText() : "";
    // The text's colour is the only record of whether the last message was good. With no result
    // text the message is empty and RestoreSession ignores this flag.
    LevelEditorSession::messageIsGood =
        !saveSuccessfulText || saveSuccessfulText->GetColor() == GoodNews;
    auto* camera = Locator()->Resolve<LevelEditorCameraController>();
    if (camera->mainCamera)
        LevelEditorSession::view =
            EditorView{camera->mainCamera->transform().Position(), camera->Zoom()};
}

void LevelEditorSave::Show(const std::string& text, bool good) {
    if (!saveSuccessfulText) return;
    saveSuccessfulText->SetText(text);
    saveSuccessfulText->SetColor(good ? GoodNews : BadNews);
}

void LevelEditorSave::Update() {
    // F5 types no character, so unlike the letter shortcuts it needs no check for a focused input
    // field.
    if (engine::Input::KeyDown(engine::Key::F5)) PlayTest();
}

}  // namespace editor
