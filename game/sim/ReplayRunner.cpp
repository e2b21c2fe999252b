/*
 * Turns a replay into a started level, feeds its moves one at a time to a scripted player and
 * hands a JSON line to the sink after each, then a closing outcome line. A bad level file throws
 * before the level is started. The free functions at the end build the parts of those lines from
 * the live services, so they show the board as it stands when called.
 */
#include "game/sim/ReplayRunner.h"

#include "engine/core/Error.h"
#include "game/board/BoardJson.h"
#include "game/board/GridService.h"
#include "game/goals/TaskService.h"
#include "game/level/LevelValidation.h"
#include "game/spawn/HexTileManager.h"

namespace game {

namespace {

nlohmann::ordered_json CountsJson(const std::map<int, int>& counts) {
    // Starting from an explicit object makes an empty map come out as {} and not null. Keys keep
    // the map's numeric order, so 2 comes before 10.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [colour, remaining] : counts) object[std::to_string(colour)] = remaining;
    return object;
}

}  // namespace

LevelChoice ReplayRunner::ChoiceOf(const Replay& replay) {
    LevelChoice choice;
    choice.level = replay.level;
    choice.seed = replay.seed;
    if (!replay.levelFile) return choice;
    LevelFileCheck check = CheckLevelFile(*replay.levelFile);
    // Problems below Error severity do not refuse the level and are left out of the message.
    if (!check.level || HasErrors(check.problems)) {
        std::string message = "the replay's level file cannot be played:";
        for (const LevelProblem& problem : check.problems)
            if (problem.severity == Severity::Error)
                message += "\n  " + FormatProblem(replay.levelFile->string(), problem);
        throw engine::InputError(message);
    }
    choice.record = std::move(check.level);
    return choice;
}

ReplayResult ReplayRunner::Run(const Replay& replay) {
    return Run(ChoiceOf(replay), replay.moves, replay.timeUpAfter);
}

ReplayResult ReplayRunner::Run(const LevelChoice& choice, const std::vector<ReplayMove>& moves,
                               std::optional<int> timeUpAfter) {
    StartLevel(choice);
    // Built only after StartLevel, because its constructor binds to the services of the scene
    // loaded at that moment.
    ScriptedPlayer player;
    ReplayResult result;
    // Goes one step past the last move so the countdown can still run out after it: with 3 drops
    // made and timeUpAfter 3, that happens at i = 3.
    for (size_t i = 0; i <= moves.size(); ++i) {
        const int index = static_cast<int>(i);
        if (timeUpAfter && player.MoveCount() == *timeUpAfter) player.RunOutTime();
        if (i == moves.size()) break;
        if (player.GetOutcome() != Outcome::Running) {
            // With 10 moves and the level over after index 6, i is 7 and 3 are left unplayed.
            result.unplayed = static_cast<int>(moves.size() - i);
            break;
        }
        std::string problem = player.CheckMove(moves[i]);
        // Play dereferences both cells, so it is called only once CheckMove has accepted the move.
        if (problem.empty()) problem = player.Play(moves[i]);
        if (!problem.empty()) {
            result.illegalMoves.push_back(index);
            _sink({{"move", index}, {"illegal", problem}});
            continue;
        }
        _sink(MoveLine(index, player));
    }
    result.outcome = player.GetOutcome();
    result.failType = player.FailType();
    result.moves = player.MoveCount();
    _sink(OutcomeJson(result));
    return result;
}

nlohmann::ordered_json ReplayRunner::MoveLine(int index, ScriptedPlayer& player) const {
    nlohmann::ordered_json line;
    line["move"] = index;
    line["board"] = BoardCellsJson(player.Grid());
    line["previews"] = PreviewsJson(player.TileManager());
    line["tasks"] = TasksJson(player.Tasks());
    // Taking the events empties the player's list, so any noted during a skipped move appear in
    // the next played move's line.
    line["events"] = player.TakeEvents();
    return line;
}

nlohmann::ordered_json PreviewsJson(const HexTileManager& tileManager) {
    auto previews = nlohmann::ordered_json::array();
    for (const HexTileBase* cell : tileManager.PreviewBases()) {
        if (!cell->IsPreviewing()) continue;
        nlohmann::ordered_json entry;
        entry["x"] = cell->Cell()->Index().x;
        entry["z"] = cell->Cell()->Index().z;
        entry["colors"] = cell->PreviewColors();
        previews.push_back(entry);
    }
    return previews;
}

nlohmann::ordered_json TasksJson(const TaskService& tasks) {
    return {{"logical", CountsJson(tasks.RemainingColorDictionary())},
            {"displayed", CountsJson(tasks.DisplayingRemainingColorDictionary())}};
}

nlohmann::ordered_json OutcomeJson(const ReplayResult& result) {
    nlohmann::ordered_json line;
    line["outcome"] = OutcomeName(result.outcome);
    if (result.outcome == Outcome::Failed) line["failType"] = FailTypeName(result.failType);
    line["moves"] = result.moves;
    line["illegal"] = result.illegalMoves.size();
    line["unplayed"] = result.unplayed;
    return line;
}

}  // namespace game
