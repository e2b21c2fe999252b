#pragma once
// The game's two tutorials. At the first launch the game switches to the tutorial level, where
// the hand shows two drops of a stack onto a marked cell while every other cell stays locked;
// when it ends, "tuto1" is stored and the game reloads into the first real level, whose board
// pops in softly. On the level numbered _rotateIntroLevel the game pauses once and an arrow
// points at the rotate button until it is pressed. isTutorialsDisabled keeps both away.
#include <memory>
#include <optional>
#include <string>

#include "codebase/remote/RemoteAttribute.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/core/Event.h"
#include "game/level/LevelData.h"
#include "game/level/PlayerInventory.h"
#include "game/tutorial/BaseTutorialService.h"

namespace game {

class CameraController;
class GameManager;
class GridService;
class HexTileBase;
class HexTileBoardController;
class HexTileDragController;
class HexTileManager;
class TaskService;

class TutorialService : public BaseTutorialService {
public:
    static constexpr const char* Tuto1Id = "tuto1";
    static constexpr const char* TutoRotateId = "tuto_rotate";
    static constexpr const char* FirstDragText = "Drag & drop the stacks onto the indicated slot.";
    static constexpr const char* SecondDragText = "Place these stacks next to it";
    static constexpr const char* RotateText = "Tap to turn the board!";
    static constexpr float SmoothTransitionSeconds = 0.5f;
    static constexpr float RotateTextSeconds = 0.5f;
    static constexpr float LockedCellDarkening = 1.2f;  // each of r, g, b divided by it
    static constexpr engine::Color TargetCellColor{0.5083f, 0.7903168f, 0.9056604f, 1};

    // Raised on every completed drop while the first tutorial runs.
    engine::Event<> OnPlace;

    // Scene settings.
    bool isTutorialsDisabled = true;     // the shipped scene clears it
    std::optional<LevelData> firstTuto;  // the tutorial level; none when its file did not read
    engine::RectTransform* rotateButtonArrowPoint = nullptr;
    engine::Text* rotateTutoText = nullptr;
    engine::CanvasGroup* rotateTutoTextBackground = nullptr;

    // True while the level counter is 0: the tutorial level and the first real level after it.
    // No mid-level save is kept there.
    bool IsLevelTutorial() const;
    // The rotation tutorial waits for the rotate button (and holds the game paused meanwhile).
    bool IsWaitingForRotate() const;
    int RotateIntroLevel() const { return _rotateIntroLevel; }
    // The scene plays the tutorial level (the first tutorial runs on it, or is about to); false
    // before Init.
    bool IsOnTutorialLevel() const;
    // The id of the tutorial under way and not yet completed, or empty.
    std::string RunningTutorialId() const;
    // Class-wide state as a new process has it (for tests that play several launches).
    static void ForgetRunState();
    static bool IsPlayingFirstTuto() { return _isPlayingFirstTuto; }

    void Init(codebase::Container& container) override;
    void HandleAfterNewGame(std::shared_ptr<BaseLevel> level);
    void HandleOpenTutorial();
    void SmoothTransition();
    void EndTutorial() override;
    std::shared_ptr<TutorialPhase> GetDragPhase(std::string text, codebase::Vec3Int startBaseIndex,
                                                codebase::Vec3Int endBaseIndex);
    void SetClickableOfAllBases(bool clickable);
    static void SetClickableOfBase(HexTileBase& tileBase, bool clickable);

private:
    int LevelCounter() const;
    // What the first tutorial needs of the board and is not there, or empty.
    std::string MissingGuidedPiece() const;
    void SkipBrokenFirstTutorial(const std::string& why);
    void OpenFirstTutorial();
    void OpenRotateTutorial();

    // Resolved in Init.
    PlayerInventory* _inventory = nullptr;
    GridService* _gridService = nullptr;
    HexTileDragController* _dragController = nullptr;
    HexTileBoardController* _boardController = nullptr;
    HexTileManager* _hexManager = nullptr;
    TaskService* _taskService = nullptr;
    CameraController* _cameraController = nullptr;

    REMOTE(int, _rotateIntroLevel, 3);

    // From the switch to the tutorial level until the first real level has been entered.
    static inline bool _isPlayingFirstTuto = false;
    // The tutorial level cannot be played in this run (it did not read, or lacks a guided
    // piece): the player goes on to the first level.
    static inline bool _isFirstTutoUnusable = false;
    std::shared_ptr<BaseTutorial> _rotateTutorial;
};

}  // namespace game
