/*
 * Drives bot games on real levels and turns their results into per-level reports. Run walks the
 * regular levels, then the bosses; both kinds end up in SimulateChoice, which replaces the store,
 * seeds the global random generator and a new bot, and hands over to PlayRun for one game. PlayRun
 * returns a RunResult, which SimulateChoice first passes to the run listener as a replay and then
 * adds to the LevelReport. The current scene, the current prefs and the SimulatedPlay flag are
 * global, so runs go strictly one after another. The table and JSON functions at the end just
 * format finished reports.
 */
#include "game/sim/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/app/GameContent.h"
#include "game/board/GridService.h"
#include "game/level/SaveLoadService.h"

namespace game {

namespace {

// The old scene goes before the store does: what it writes on the way out stays in the old one.
void FreshStore() {
    engine::SceneManager::Unload();
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    // Comes after the store is replaced, because the marks belong to the store and a new one
    // starts without them.
    MarkAnnouncementsSeen();
}

// Wraps at 32 bits for very high level numbers, as seeds combine.
int BotSeed(int level, int run) {
    // Level 3, run 4 gives 3005. Seeds of neighbouring levels stay apart as long as a level has at
    // most 1000 runs: level 1, run 1000 would give 2001, the same as level 2, run 0.
    return static_cast<int>(static_cast<uint32_t>(level) * 1000u + static_cast<uint32_t>(run) + 1u);
}

// The bot's choice among the legal drops whose stack the finger can press; a stack hidden behind
// taller ones in front is left out, as a player would leave it.
std::optional<ReplayMove> ChooseReachable(const ScriptedPlayer& player, Bot& bot) {
    std::vector<ReplayMove> moves = LegalMoves(player.Grid());
    while (!moves.empty()) {
        ReplayMove move = bot.Choose(player.Grid(), moves);
        if (player.CanPress(*player.Grid().GetTileBase(move.from))) return move;
        // Whether a stack can be pressed depends on the stack alone, so the whole group of moves
        // from it goes. The list shrinks with each refusal, which ends the loop.
        std::erase_if(moves, [&](const ReplayMove& m) { return m.from == move.from; });
    }
    // PlayRun reports this case as a stuck run.
    return std::nullopt;
}

}  // namespace

std::filesystem::path BossLevelFile(int boss) {
    char name[32];
    // Pads to two digits: boss 3 reads boss_03.json, while boss 100 keeps its three digits.
    std::snprintf(name, sizeof name, "boss_%02d.json", boss);
    return AssetsFolder() / "boss-levels" / name;
}

engine::EngineOptions SimulationEngineOptions(int framesPerSecond) {
    engine::EngineOptions options;
    // The rate must be above 0; 10 frames per second make a clock step of 0.1 seconds.
    options.clock = std::make_unique<engine::FixedClock>(1.0 / framesPerSecond);
    // The game's own physics step at every clock: a coarse step sets the soft bodies swinging
    // far enough for a press at the edge of a stack to find its neighbour. The steps are cheap.
    options.fixedDeltaTime = engine::EngineOptions{}.fixedDeltaTime;
    return options;
}

std::optional<int> LevelReport::MovesToWinPercentile(int percent) const {
    if (movesToWin.empty()) return std::nullopt;
    std::vector<int> sorted = movesToWin;
    std::sort(sorted.begin(), sorted.end());
    // With wins in 12, 9, 15, 20 and 11 moves, the 50th percentile has rank ceil(2.5) = 3 and
    // gives 12; the 90th has rank ceil(4.5) = 5 and gives 20. The clamp keeps percent 0 on the
    // first value instead of reading before the vector.
    size_t rank =
        static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::vector<LevelReport> Simulator::Run(const std::function<void(const LevelReport&)>& onLevel) {
    std::vector<LevelReport> reports;
    for (int level = _options.firstLevel; level <= _options.lastLevel; ++level) {
        reports.push_back(SimulateLevel(level));
        // The reference points into the vector, and the next push_back may move the reports, so a
        // listener that needs one later has to copy it.
        if (onLevel) onLevel(reports.back());
    }
    for (int boss = _options.firstBoss; boss <= _options.lastBoss; ++boss) {
        reports.push_back(SimulateBoss(boss));
        if (onLevel) onLevel(reports.back());
    }
    return reports;
}

LevelReport Simulator::SimulateLevel(int level) {
    LevelReport report;
    report.level = level;
    LevelChoice choice;
    choice.level = level;
    if (_options.seedMode == SeedMode::Vary) {
        FreshStore();
        choice.record = RegularLevelRecord(level);
        // A level without its own seed is played on its index, one below its number, and the
        // record has to carry the same value for run 0 to match the normal game. Level 5 then
        // plays seed 4 in run 0 and seed 6 in run 2.
        if (!choice.record->customSeed) choice.record->seed = level - 1;
    }
    return SimulateChoice(report, std::move(choice));
}

// A boss level is played from its record, without the offer's pause, on the level counter of
// the regular level it comes before in the curve (the first levels teach and play otherwise).
LevelReport Simulator::SimulateBoss(int boss) {
    LevelReport report;
    report.level = boss;
    report.boss = true;
    FreshStore();
    LevelChoice choice;
    choice.record = BossLevelRecord(boss);
    choice.level = boss * BossLevelSpacing;
    return SimulateChoice(report, std::move(choice));
}

LevelReport Simulator::SimulateChoice(LevelReport report, LevelChoice choice) {
    report.bot = _options.bot;
    // The offset gives boss 2 the bot seeds of number 1002, so it doesn't share them with regular
    // level 2.
    const int level = report.boss ? 1000 + report.level : report.level;  // the bots' seeds
    const int levelSeed = choice.record ? choice.record->seed : 0;
    for (int run = 0; run < _options.runs; ++run) {
        if (_options.seedMode == SeedMode::Vary) choice.seed = levelSeed + run;
        FreshStore();
        // The engine's global generator and the bot are seeded again for each run, so a run's
        // draws don't depend on how many the runs before it used.
        engine::Random::InitState(static_cast<uint32_t>(BotSeed(level, run)));
        std::unique_ptr<Bot> bot = MakeBot(_options.bot, BotSeed(level, run));
        RunResult result = PlayRun(choice, *bot, _options.moveCap);
        if (_onRun) {
            Replay replay{choice.level, std::nullopt, choice.seed, result.played,
                          _options.framesPerSecond};
            // A boss replay names its file in place of a level number; the two exclude each other
            // here.
            if (report.boss) {
                replay.level.reset();
                replay.levelFile = BossLevelFile(report.level);
            }
            // Running out of time is not a drop, so the list of moves can't show it. The replay
            // notes after how many drops it happened.
            if (result.end == RunResult::End::Failed && result.failType == FailTypes::TimeUp)
                replay.timeUpAfter = result.moves;
            _onRun(report.level, run, replay, result);
        }
        ++report.runs;
        report.drops += result.moves;
        // Each run lands in exactly one group, so wins, fails, capped and stuck add up to runs.
        switch (result.end) {
            case RunResult::End::Won:
                ++report.wins;
                report.movesToWin.push_back(result.moves);
                break;
            case RunResult::End::Failed:
                ++report.fails[FailTypeName(result.failType)];
                break;
            case RunResult::End::Capped:
                ++report.capped;
                break;
            case RunResult::End::Stuck:
                ++report.stuck;
                break;
        }
    }
    // Takes down the last run's scene; the earlier ones went when FreshStore prepared the next
    // run.
    engine::SceneManager::Unload();
    return report;
}

RunResult Simulator::PlayRun(const LevelChoice& choice, Bot& bot, int moveCap) {
    // A run keeps no save: its store is thrown away after it.
    struct Simulated {
        Simulated() { SaveLoadService::SimulatedPlay = true; }
        ~Simulated() { SaveLoadService::SimulatedPlay = false; }
    } simulated;
    // The flag above has to be up before the level starts. Its destructor lowers it on every way
    // out, exceptions included.
    StartLevel(choice);
    ScriptedPlayer player;
    RunResult result;
    while (player.GetOutcome() == Outcome::Running && player.MoveCount() < moveCap) {
        std::optional<ReplayMove> move = ChooseReachable(player, bot);
        result.stuckBecause = move ? player.CheckMove(*move) : "no stack the finger can reach";
        // An empty text means no problem so far. Without a move the text is already filled in, so
        // the optional is not read when it holds nothing.
        if (result.stuckBecause.empty()) result.stuckBecause = player.Play(*move);
        if (!result.stuckBecause.empty()) {
            result.end = RunResult::End::Stuck;
            break;
        }
        result.played.push_back(*move);
        player.TakeEvents();
    }
    result.moves = player.MoveCount();
    // The outcome is read after the loop, so a win on the very last allowed drop counts as won. If
    // the game is still running at the cap, the end keeps its initial value, Capped.
    if (player.GetOutcome() == Outcome::Won) result.end = RunResult::End::Won;
    if (player.GetOutcome() == Outcome::Failed) result.end = RunResult::End::Failed;
    result.failType = player.FailType();
    return result;
}

std::string TableHeader() {
    // The column widths match the format in TableRow; change both together.
    return "level  runs   won  win%  median   p90  fails                capped  stuck";
}

std::string TableRow(const LevelReport& report) {
    auto moves = [](std::optional<int> value) {
        return value ? std::to_string(*value) : std::string("-");
    };
    std::string fails;
    // The map is sorted by name, so the order of fail types is the same in each row. A text longer
    // than 20 characters pushes the later columns right.
    for (const auto& [type, count] : report.fails)
        fails += (fails.empty() ? "" : " ") + type + ":" + std::to_string(count);
    if (fails.empty()) fails = "-";
    const std::string level = (report.boss ? "B" : "") + std::to_string(report.level);
    char line[200];
    std::snprintf(
        line, sizeof line, "%5s %5d %5d %5.0f %7s %5s  %-20s %6d %6d", level.c_str(), report.runs,
        report.wins, 100 * report.WinRate(), moves(report.MovesToWinPercentile(50)).c_str(),
        moves(report.MovesToWinPercentile(90)).c_str(), fails.c_str(), report.capped, report.stuck);
    return line;
}

nlohmann::ordered_json ReportJson(const LevelReport& report) {
    nlohmann::ordered_json j;
    // The key tells the two kinds apart, since boss 2 and level 2 carry the same number.
    j[report.boss ? "boss" : "level"] = report.level;
    j["runs"] = report.runs;
    j["wins"] = report.wins;
    // A fraction from 0 to 1, while the table prints percent.
    j["winRate"] = report.WinRate();
    auto percentile = [&](int p) {
        auto value = report.MovesToWinPercentile(p);
        // Without a win the percentile is written as null, so it can't be mistaken for zero moves.
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    j["movesToWinMedian"] = percentile(50);
    j["movesToWinP90"] = percentile(90);
    j["fails"] = report.fails;
    j["capped"] = report.capped;
    j["stuck"] = report.stuck;
    j["drops"] = report.drops;
    j["movesToWin"] = report.movesToWin;
    j["bot"] = BotKindName(report.bot);
    return j;
}

}  // namespace game
