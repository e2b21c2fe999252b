#pragma once
// The mid-level save: a player who leaves in the middle of a level finds the board as it was
// after their last completed action. The record (a LevelData: every cell with its stack, the
// remaining task counts, the moves and the time still allowed, the level's colour settings and
// seed) and the move count are written together, in one transaction, at the end of every
// completed action, with a crush's payment (see SaveCrush), when the window loses focus or goes
// to the background, at a quit and when the scene is torn down without a reload. The end of an
// action hands its transaction to the store's writer thread, so that its frame does not wait for
// the disk; the next action starts only once it is on disk, and every other save is on disk when
// it returns.
// Nothing is written before the first completed action, nor on a tutorial level; a reload (retry,
// next level) and a won or lost level delete the save. At the next start the level service
// plays the stored record and the drag controller takes the stored move count.
#include <functional>
#include <optional>

#include "codebase/container/Dependency.h"
#include "engine/core/Event.h"
#include "game/app/GameMonoService.h"
#include "game/board/GridService.h"
#include "game/goals/TaskService.h"

namespace game {

class HexTileBoardController;
class HexTileDragController;
class TutorialService;
class UIService;

class SaveLoadService final : public MyGameMonoService {
public:
    static constexpr const char* SaveHash = "SaveLevelData";              // the record, as JSON
    static constexpr const char* SaveMoveCountHash = "saved_move_count";  // the move count
    // A stored move count outside 0..this is reported and read clamped: no level is played
    // for a million drops, and the count never reaches the end of 32 bits.
    static constexpr int MaxSavedMoveCount = 1'000'000;
    // Set while the designers' simulator plays: its runs are no player's and keep no save, so
    // a level started then is not followed at all.
    static inline bool SimulatedPlay = false;

    // What is stored. A stored record that does not read as a level (not JSON, wrong types, a
    // board the level checks reject) is reported once on stderr, naming its key, and deleted
    // with its move count at the first look, so it reads as no save.

    // A level in progress is stored.
    bool IsSaved() const;
    // The drag controller's move count stored with it; 0 when no level is stored.
    int SavedMoveCount() const;
    // The stored level in progress, when there is one.
    std::optional<LevelData> GetSavedLevel() const;

    // The record kept in memory, as the last completed action left it.
    const LevelData& SaveData() const { return _saveData; }
    // A completed action of this level has been recorded and is to be kept.
    bool IsSaveable() const { return _isSaveable; }

    void Init(codebase::Container& container) override;
    // Takes the level's settings into the record and follows the end of every action, unless
    // the level is a tutorial level.
    void HandleNewGame(std::shared_ptr<BaseLevel> level) override;
    // The level is over: the stored save goes at once and nothing more is saved.
    void HandleWin() override;
    void HandleFail() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The end of a completed action: refreshes the record's board and tasks, then writes it in
    // the background.
    void Save();
    // A crush: `pay` and the board it leaves land in one transaction, so a restart never finds
    // the price paid and the stack back. The special tile left at the bottom of `crushed` is
    // claimed when the smash ends; the record has it claimed already. Only `pay` runs once the
    // level is over or on a tutorial level.
    void SaveCrush(const HexTileBase& crushed, const std::function<void()>& pay);
    // Writes the record and the move count taken with it in one transaction, once an action
    // has been recorded; on disk when it returns.
    void SaveGame();
    // Forgets the record and deletes the stored save (every scene reload).
    void DeleteSave();

private:
    void TakeLevelSettings(const Level& level);
    // The board and tasks as they stand; `pendingClaim`, when given, is a cell whose lone
    // special tile is being claimed and is recorded as gone and counted.
    void RefreshRecord(const HexTileBase* pendingClaim = nullptr);
    void RefreshLimits();
    void WriteRecord(bool inBackground);

    codebase::Dependency<TaskService> _taskService{this};
    codebase::Dependency<GridService> _gridService{this};
    // Resolved in Init rather than declared: the drag controller's header includes this one.
    HexTileBoardController* _boardController = nullptr;
    HexTileDragController* _dragController = nullptr;
    TutorialService* _tutorialService = nullptr;
    UIService* _uiService = nullptr;

    LevelData _saveData;
    int _savedMoveCount = 0;    // the drag controller's count when the record was refreshed
    bool _isSaveable = false;   // a record worth writing exists
    bool isGameEnded = false;   // the level has been won or lost
    bool _isFollowing = false;  // the level is one to save (not a tutorial level)
    engine::HandlerId _focusHandler = 0, _quitHandler = 0;
};

}  // namespace game
