#pragma once
// Plays levels many times with a bot, headless, through the real input path, and sums up each
// level for designers: how often it is won, in how many moves, and why it is lost. Every run
// gets a fresh in-memory store (no save, no progress carried over, the one-time announcements
// seen) and its own seeds, so a simulation repeats exactly.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/sim/Bots.h"
#include "game/sim/LevelStart.h"
#include "game/sim/ScriptedPlayer.h"

namespace game {

// Level: every run plays the level's own seed (runs differ only in the bot's draws).
// Vary: run r plays the level's seed + r.
enum class SeedMode { Level, Vary };

// The simulated clock. The board's timings are in seconds and its outcomes do not hang on how
// finely the frames slice them, so a coarse clock plays the same games as the game's own 60
// frames per second, drop for drop, in a sixth of the frames (the physics keeps its own step);
// a test holds the two clocks to the same results. The game keeps 60; a replay records
// the clock it was made at and is played at it.
constexpr int DefaultSimulationFps = 10;

// Boss level k is met just before regular level k * BossLevelSpacing.
constexpr int BossLevelSpacing = 10;
engine::EngineOptions SimulationEngineOptions(int framesPerSecond = DefaultSimulationFps);

struct SimulationOptions {
    int firstLevel = 1, lastLevel = 1;  // level numbers, both included; none when last < first
    int firstBoss = 1, lastBoss = 0;    // boss-level numbers, both included; none by default
    int runs = 10;                      // per level
    BotKind bot = BotKind::Greedy;
    SeedMode seedMode = SeedMode::Level;
    int moveCap = 200;  // a run still going after this many drops is "capped"
    int framesPerSecond = DefaultSimulationFps;  // of the engine the runs play on, for the replays
};

struct RunResult {
    enum class End { Won, Failed, Capped, Stuck };  // Stuck: no drop could be made
    End end = End::Capped;
    FailTypes failType = FailTypes::TimeUp;  // when failed
    int moves = 0;
    std::string stuckBecause;        // when stuck: the finger's problem, or no drop at all
    std::vector<ReplayMove> played;  // the drops made
};

struct LevelReport {
    int level = 0;      // the level's number, or the boss level's
    bool boss = false;  // a boss level, played from its record with its own limits
    BotKind bot = BotKind::Greedy;
    int runs = 0, wins = 0, capped = 0, stuck = 0;
    int drops = 0;                     // made in all runs together
    std::map<std::string, int> fails;  // fail type -> runs lost to it
    std::vector<int> movesToWin;       // of every won run, in run order

    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    // Nearest-rank percentiles of movesToWin; none without a win.
    std::optional<int> MovesToWinPercentile(int percent) const;
};

class Simulator {
public:
    // Told after every run: the level, the run's index from 0, the replay of what was played
    // (the level, the seed in Vary mode, the drops made, the clock) and how it ended.
    using RunListener =
        std::function<void(int level, int run, const Replay& replay, const RunResult& result)>;

    explicit Simulator(SimulationOptions options) : _options(options) {}
    void SetRunListener(RunListener listener) { _onRun = std::move(listener); }

    // Every level of the options in order, then every boss level; `onLevel` hears each report
    // as soon as it is done.
    std::vector<LevelReport> Run(const std::function<void(const LevelReport&)>& onLevel = {});
    LevelReport SimulateLevel(int level);
    LevelReport SimulateBoss(int boss);

    // One run on the current engine: a fresh in-memory store, the level started, then the
    // bot's drops until a win, a fail, no possible drop, or the move cap.
    static RunResult PlayRun(const LevelChoice& choice, Bot& bot, int moveCap);

private:
    // The runs of one level; `choice` holds its record in Vary mode and for a boss level.
    LevelReport SimulateChoice(LevelReport report, LevelChoice choice);

    SimulationOptions _options;
    RunListener _onRun;
};

// The shipped file of boss level `boss`.
std::filesystem::path BossLevelFile(int boss);

// Aligned text: a header line, then one line per level.
std::string TableHeader();
std::string TableRow(const LevelReport& report);
nlohmann::ordered_json ReportJson(const LevelReport& report);

}  // namespace game
