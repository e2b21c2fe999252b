#pragma once
// Plays a replay on the real game scene, drop by drop through the scripted player, and reports
// what the player would have seen: after every move one JSON object
//   {"move": i, "board": [cells as BoardCellsJson], "previews": [{"x", "z", "colors"}, ...],
//    "tasks": {"logical": {"colour": remaining, ...}, "displayed": {...}},
//    "events": ["OnPlaced 2 3", "OnPlayerActionStarted", "OnClaim 0 10", ...]}
// and at the end {"outcome": "won" | "failed" | "running", "failType": "OutOfSpace" (failed
// only), "moves": drops made, "illegal": moves skipped, "unplayed": moves after the end}.
// A move that cannot be made (no stack on its source, a ball stack, a target that is not free)
// is reported as {"move": i, "illegal": why} and skipped; the run goes on with the next move.
// Once the level is won or failed the moves left are not played. i is the move's index in the
// replay, from 0. With "timeUpAfter" M the countdown is run out once M moves have been made.
#include <functional>

#include <nlohmann/json.hpp>

#include "game/sim/LevelStart.h"
#include "game/sim/Replay.h"
#include "game/sim/ScriptedPlayer.h"

namespace game {

class HexTileManager;
class TaskService;

struct ReplayResult {
    Outcome outcome = Outcome::Running;
    FailTypes failType = FailTypes::TimeUp;  // when failed
    int moves = 0;                           // drops made
    std::vector<int> illegalMoves;           // indices of the moves skipped
    int unplayed = 0;                        // moves left when the level ended
};

class ReplayRunner {
public:
    using LineSink = std::function<void(const nlohmann::ordered_json& line)>;

    explicit ReplayRunner(LineSink sink) : _sink(std::move(sink)) {}

    // Starts the replay's level on the current engine and stored preferences, plays the moves
    // and reports every line to the sink. Throws engine::InputError for a level that cannot be
    // had (a level file that does not read or has errors, a seed for a boss level).
    ReplayResult Run(const Replay& replay);
    // The same on a level chosen in code; the countdown runs out after `timeUpAfter` moves.
    ReplayResult Run(const LevelChoice& choice, const std::vector<ReplayMove>& moves,
                     std::optional<int> timeUpAfter = std::nullopt);

    // The level a replay names; reads and checks its level file.
    static LevelChoice ChoiceOf(const Replay& replay);

private:
    nlohmann::ordered_json MoveLine(int index, ScriptedPlayer& player) const;

    LineSink _sink;
};

// The current preview batch in opening order, the cells that still show theirs.
nlohmann::ordered_json PreviewsJson(const HexTileManager& tileManager);
// {"logical": {...}, "displayed": {...}}, keyed by colour code as text.
nlohmann::ordered_json TasksJson(const TaskService& tasks);
nlohmann::ordered_json OutcomeJson(const ReplayResult& result);

}  // namespace game
