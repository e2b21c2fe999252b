#include "game/level/SaveLoadService.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "codebase/container/ServiceLocator.h"
#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "engine/storage/Prefs.h"
#include "game/app/BaseGameManager.h"
#include "game/board/HexTile.h"
#include "game/level/ColorCodes.h"
#include "game/level/LevelValidation.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/UIService.h"

namespace game {

namespace {

// The scene-object service registered under T, or null in a container without one.
template <class T>
T* FindService(const codebase::ServiceLocator& locator) {
    return dynamic_cast<T*>(locator.ResolveMonoService(typeid(T)));
}

void DeleteStoredSave() {
    engine::CurrentPrefs().Batch([](engine::Prefs& prefs) {
        prefs.DeleteKey(SaveLoadService::SaveHash);
        prefs.DeleteKey(SaveLoadService::SaveMoveCountHash);
    });
}

// A saved board is checked as a level's starting board would be, except that a task the player
// has already done holds a remaining count of 0 or less.
bool IsDoneTaskTarget(const LevelData& record, const LevelProblem& problem) {
    for (size_t i = 0; i < record.tasks->size(); ++i)
        if (problem.field == "tasks[" + std::to_string(i) + "].targetCount")
            return (*record.tasks)[i].targetCount <= 0;
    return false;
}

// Why the stored text is no level to play, or empty when it is one.
std::string ProblemOf(const std::string& text, std::optional<LevelData>& record) {
    try {
        record = LevelData::FromJson(text);
    } catch (const engine::InputError& e) {
        return e.what();
    }
    for (const LevelProblem& problem : ValidateLevel(*record))
        if (problem.severity == Severity::Error && !IsDoneTaskTarget(*record, problem))
            return problem.field + ": " + problem.value + ": " + problem.what;
    return {};
}

// The stored record when it reads as a level to play. One that does not is reported and
// deleted with its move count, so the regular level is played and the report comes once.
std::optional<LevelData> ReadStoredLevel() {
    std::string text = engine::CurrentPrefs().GetString(SaveLoadService::SaveHash);
    if (text.empty()) return std::nullopt;
    std::optional<LevelData> record;
    std::string problem = ProblemOf(text, record);
    if (problem.empty()) return record;
    std::cerr << "stored value \"" << SaveLoadService::SaveHash << "\" is not a level in progress ("
              << problem << "); it is deleted and the level is played from its own record\n";
    DeleteStoredSave();
    return std::nullopt;
}

}  // namespace

bool SaveLoadService::IsSaved() const {
    return ReadStoredLevel().has_value();
}

int SaveLoadService::SavedMoveCount() const {
    if (!IsSaved()) return 0;
    const int stored = engine::CurrentPrefs().GetInt(SaveMoveCountHash, 0);
    const int count = std::clamp(stored, 0, MaxSavedMoveCount);
    static std::set<int> reported;  // once per run and value: it is read at every start
    if (count != stored && reported.insert(stored).second)
        std::cerr << "stored value \"" << SaveMoveCountHash << "\" is " << stored << ", outside 0.."
                  << MaxSavedMoveCount << "; it is read as " << count << '\n';
    return count;
}

std::optional<LevelData> SaveLoadService::GetSavedLevel() const {
    return ReadStoredLevel();
}

void SaveLoadService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _boardController = FindService<HexTileBoardController>(*Locator());
    _dragController = FindService<HexTileDragController>(*Locator());
    _tutorialService = FindService<TutorialService>(*Locator());
    _uiService = FindService<UIService>(*Locator());
    _saveData = LevelData();
    BaseGameManager::OnReload.Add(Life(), [this] { DeleteSave(); });
    // A level in progress outlives a crash or a killed process only if it is on disk before
    // the player walks away: when the window loses focus, the application goes to the
    // background or a quit is on its way.
    _focusHandler = engine::Application::OnFocusChanged.Add(Life(), [this](bool focused) {
        if (!focused) SaveGame();
    });
    _quitHandler = engine::Application::OnWillQuit.Add(Life(), [this] { SaveGame(); });
}

void SaveLoadService::HandleNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleNewGame(level);
    if (SimulatedPlay) return;
    if (_tutorialService && _tutorialService->IsLevelTutorial()) return;
    auto current = std::dynamic_pointer_cast<Level>(level);
    if (!current || !_boardController) return;
    TakeLevelSettings(*current);
    _isFollowing = true;
    // Installed after the board-full and win tests, which subscribe in the wave before.
    _boardController->OnPlayerActionEnded.Add(Life(), [this] { Save(); });
    // The end of an action writes its save in the background; the next action starts only once
    // it is on disk.
    _boardController->OnPlayerActionStarted.Add(Life(),
                                                [] { engine::CurrentPrefs().WaitForWrites(); });
}

void SaveLoadService::TakeLevelSettings(const Level& level) {
    _saveData.sizeX = level.Size().x;
    _saveData.sizeY = static_cast<int>(level.Size().y);
    _saveData.customSeed = level.CustomSeed();
    _saveData.seed = level.Seed();
    _saveData.useCustomColors = level.UseCustomColors();
    _saveData.colorList = std::make_shared<std::vector<int>>(level.ColorList());
    _saveData.butterflyFrequency = level.ButterflyFrequency();
    _saveData.ballFrequency = level.BallFrequency();
    _saveData.additionalColorList =
        std::make_shared<std::vector<LevelAdditionalColorData>>(level.AdditionalColorList());
    // The restored level lists every cell and states its tasks with the counts still to go.
    _saveData.autoTask = false;
    _saveData.manuelTiles = true;
}

void SaveLoadService::Save() {
    if (isGameEnded) return;
    RefreshRecord();
    _isSaveable = true;
    WriteRecord(/*inBackground=*/true);
}

// A restored level allows the moves that were left and counts down the time that was left. An
// action that used the last move or second is saved just before its fail deletes the save; a
// record written then keeps one of each rather than read as a level without a limit.
void SaveLoadService::RefreshLimits() {
    const InGamePanel* panel = _uiService ? _uiService->InGame() : nullptr;
    std::optional<int> moves = panel ? panel->RemainingMoves() : std::nullopt;
    std::optional<float> seconds = panel ? panel->RemainingSeconds() : std::nullopt;
    _saveData.moveCount = moves ? std::max(*moves, 1) : 0;
    _saveData.time = seconds ? std::max(*seconds, 1.0f) / 60 : 0;
}

void SaveLoadService::SaveCrush(const HexTileBase& crushed, const std::function<void()>& pay) {
    if (isGameEnded || !_isFollowing) {
        pay();
        return;
    }
    engine::CurrentPrefs().Batch([&](engine::Prefs&) {
        pay();
        RefreshRecord(&crushed);
        _isSaveable = true;
        SaveGame();
    });
}

void SaveLoadService::RefreshRecord(const HexTileBase* pendingClaim) {
    RefreshLimits();
    auto tasks = std::make_shared<std::vector<LevelTaskData>>();
    const HexTile* claimed = nullptr;
    if (pendingClaim && pendingClaim->HoldingTiles().size() == 1 &&
        IsSpecialColor(pendingClaim->TopTile()->ColorIndex()))
        claimed = pendingClaim->TopTile();
    if (_taskService) {
        // In the order the task icons show, so a restored level shows them in the same order.
        const auto remaining = claimed ? _taskService->RemainingAfterClaim(claimed->ColorIndex(), 1)
                                       : _taskService->RemainingColorDictionary();
        std::set<int> listed;
        for (const LevelTaskData& task : _taskService->Tasks())
            if (auto it = remaining.find(task.colorIndex);
                it != remaining.end() && listed.insert(it->first).second)
                tasks->emplace_back(it->first, it->second);
        for (const auto& [color, count] : remaining)
            if (!listed.count(color)) tasks->emplace_back(color, count);
    }
    _saveData.tasks = tasks;
    auto bases = std::make_shared<std::vector<HexTileBaseData>>();
    if (_gridService)
        for (const HexTileBase* cell : _gridService->TileBaseList()) {
            std::vector<int> colors;
            for (const HexTile* tile : cell->HoldingTiles())
                if (tile != claimed) colors.push_back(tile->ColorIndex());
            bases->emplace_back(cell->Cell()->Index(), std::move(colors));
        }
    _saveData.tileBases = bases;
    _savedMoveCount = _dragController ? _dragController->MoveCount() : 0;
}

void SaveLoadService::SaveGame() {
    WriteRecord(/*inBackground=*/false);
}

void SaveLoadService::WriteRecord(bool inBackground) {
    if (!_isSaveable) return;
    if (!isGameEnded) RefreshLimits();  // the countdown has gone on since the last action
    const std::string json = _saveData.ToJson();
    const int moveCount = _savedMoveCount;
    const auto writes = [&](engine::Prefs& p) {
        p.SetString(SaveHash, json);
        p.SetInt(SaveMoveCountHash, moveCount);
    };
    engine::Prefs& prefs = engine::CurrentPrefs();
    if (inBackground) {
        prefs.BatchInBackground(writes);
        return;
    }
    prefs.Batch(writes);
    prefs.Save();
}

void SaveLoadService::DeleteSave() {
    _isSaveable = false;
    DeleteStoredSave();
}

void SaveLoadService::HandleWin() {
    MyGameMonoService::HandleWin();
    isGameEnded = true;
    DeleteSave();
}

void SaveLoadService::HandleFail() {
    MyGameMonoService::HandleFail();
    isGameEnded = true;
    DeleteSave();
}

void SaveLoadService::OnApplicationQuit() {
    SaveGame();
}

// The scene goes without a reload (a reload has already deleted the save): the application
// is closing.
void SaveLoadService::OnDestroy() {
    SaveGame();
    engine::Application::OnFocusChanged.Remove(_focusHandler);
    engine::Application::OnWillQuit.Remove(_quitHandler);
}

}  // namespace game
