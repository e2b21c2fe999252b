#pragma once
// A finger on the game scene loaded now: makes each drop through the engine's scripted input as
// a player does (press on the stack, slide it over the target cell, let go once the stack hangs
// over it) and runs frames until the player action the drop started has ended and input is back
// on; when the action completed every task, until the win too. Meanwhile it notes the board's
// events and the end of the level. Frames are run only while something is still to happen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/math/Vector.h"
#include "game/app/FailTypes.h"
#include "game/sim/Replay.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

namespace game {

class GameManager;
class GridService;
class HexTileBase;
class HexTileBoardController;
class HexTileDragController;
class HexTileManager;
class InputHandler;
class TaskService;
class UIService;

enum class Outcome { Running, Won, Failed };

class ScriptedPlayer {
public:
    static constexpr int SlideFrames = 4;         // from the press to the point over the target
    static constexpr int MaxSettleFrames = 180;   // for the carried stack to come over the target
    static constexpr int MaxActionFrames = 3600;  // one action, from the release to its end
    static constexpr int MaxWinFrames = 600;      // the last effects flying to their task icons
    static constexpr int MaxPressAttempts = 3;    // presses on one stack before giving up
    static constexpr int OutOfMovesFrames = 10;   // for the fail after the last move's action

    // Binds to the services of the current scene; Play needs the current engine to have a
    // scripted input.
    ScriptedPlayer();
    ~ScriptedPlayer();

    // Why `move` cannot be played now, or empty: the game is over or paused, a cell is not on the
    // board, the source holds no stack or a ball pins it, the target holds a stack or a preview
    // reserves it or it is not placeable.
    std::string CheckMove(const ReplayMove& move) const;
    // Plays a move that CheckMove accepts. Returns why the finger could not make it (nothing
    // was dropped then), else empty.
    std::string Play(const ReplayMove& move);

    // On a level with a countdown that is still going: the time runs out now, and the frames
    // run until the level has ended.
    void RunOutTime();

    // Where a finger presses the move's stack and where it then holds it for the stack to hang
    // over the target, in screen pixels; none when CheckMove refuses the move or every tile of
    // the stack is hidden. A real pointer can follow it (the browser's test does).
    struct Aim {
        engine::Vec2 press, hold;
    };
    std::optional<Aim> AimFor(const ReplayMove& move) const;

    // Some tile of the cell's stack can be pressed: a taller stack in front may hide it all;
    // what flies past at the moment does not count (the press waits for it to pass).
    bool CanPress(const HexTileBase& cell) const;

    Outcome GetOutcome() const { return _outcome; }
    FailTypes FailType() const { return _failType; }
    // Drops made in this level.
    int MoveCount() const;
    // The events seen since the last call, oldest first, as "Name arg ...".
    std::vector<std::string> TakeEvents();

    GridService& Grid() const { return *_grid; }
    HexTileManager& TileManager() const { return *_tileManager; }
    TaskService& Tasks() const { return *_tasks; }

private:
    void Subscribe();
    // A screen point whose ray finds a tile of the cell's own stack first among the stacks at
    // rest, or none when every tile of it is hidden behind others; `skip` passes over that many
    // of the points that do (the last one stays).
    std::optional<engine::Vec2> AimAt(const HexTileBase& cell, int skip = 0) const;
    // The screen points an aim at the cell tries, in order; none for an empty cell.
    std::vector<engine::Vec2> AimPoints(const HexTileBase& cell) const;
    class Still;
    // The interface and the tiles as they stand now, read again only once a frame has run or
    // the objects have changed. What a caller moves by hand between two frames is not seen.
    const Still& StillNow() const;
    // The one read at this moment, if any.
    const Still* KeptStill() const;
    // The cell whose tile the ray through a screen point finds first, if any (none where the
    // interface takes the pointer); with `atRestOnly`, what is in flight lets the ray through.
    // `still`, when given, is the interface and the tiles as they stand, read once for the
    // many points of one moment.
    const HexTileBase* CellAt(engine::Vec2 screen, bool atRestOnly,
                              const Still* still = nullptr) const;
    // Where the finger goes for the carried stack to hang over `cell`.
    engine::Vec2 HoldOver(const HexTileBase& cell) const;
    // Presses the cell's stack until it is picked up; why not, else empty.
    std::string PickUp(HexTileBase& cell);
    void Press(engine::Vec2 screen);
    void Slide(engine::Vec2 screen);
    void Release();
    void WaitForActionEnd(int actionsEndedBefore);
    bool AllTasksClaimed() const;
    void Note(std::string event) { _events.push_back(std::move(event)); }

    engine::Engine& _engine;
    engine::ScriptedInput* _script;  // null: the player can aim, not play
    GameManager* _manager;
    GridService* _grid;
    HexTileManager* _tileManager;
    TaskService* _tasks;
    InputHandler* _input;
    HexTileDragController* _drag;
    HexTileBoardController* _board;
    UIService* _ui;
    float _dragAltitude, _dragOffset;  // the services' own (remote) values

    mutable std::unique_ptr<Still> _still;
    engine::Lifetime _life;
    engine::Vec2 _finger;
    HexTileBase* _pressed = nullptr;  // the cell the last press picked
    int _actionsEnded = 0;
    Outcome _outcome = Outcome::Running;
    FailTypes _failType = FailTypes::TimeUp;
    std::vector<std::string> _events;
};

const char* OutcomeName(Outcome outcome);  // "running", "won", "failed"
const char* FailTypeName(FailTypes type);  // "TimeUp", "OutOfMoves", "OutOfSpace"

}  // namespace game
