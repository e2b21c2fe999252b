#pragma once
// The difficulty curve for designers: the levels in the order a player meets them (boss level k
// comes just before regular level 10 k), each with its designed targets, what the simulator
// measured for each bot, and what the level holds. Drawn as an SVG picture and written as the
// Markdown table of docs/levels.md.
//
// The targets file is one JSON object:
//   {"band": 10,
//    "levels": [{"level": 1, "greedy": 100, "random": 90}, ...],
//    "bosses": [{"boss": 1, "greedy": 60, "random": 5}, ...]}
// Targets are win rates in percent over the simulated runs; "band" is how far a measured rate
// may stray from its target.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "game/sim/Simulator.h"

namespace game {

struct CurveTarget {
    int greedy = 0, random = 0;  // percent
};

struct CurveTargets {
    int band = 10;  // percentage points either side of a target
    std::map<int, CurveTarget> levels, bosses;

    // Throws engine::InputError naming the member that is wrong.
    static CurveTargets FromJson(const std::string& text);
    static CurveTargets ReadFile(const std::filesystem::path& file);
};

// The shipped targets: assets/level-targets.json.
std::filesystem::path DefaultTargetsFile();

struct CurvePoint {
    int number = 0;  // the level's number, or the boss level's
    bool boss = false;
    LevelData record;
    std::optional<CurveTarget> target;
    std::map<BotKind, LevelReport> reports;

    std::string Label() const;  // "12", "B2"
    // The level's board, colours, mechanics and limits in a few words each.
    std::string Board() const;
    std::string Colours() const;
    std::string Mechanics() const;
    std::string Limits() const;
};

// The points of the reports in the order a player meets them; each report's record is asked of
// the level service (regular levels at the level counter that plays them).
std::vector<CurvePoint> CurveOf(const std::vector<LevelReport>& reports,
                                const CurveTargets& targets);

// Win rate per level for each bot measured, the target bands, the median moves of the greedy
// bot's wins, boss levels marked.
std::string CurveSvg(const std::vector<CurvePoint>& points, int band);
// One row per point: the level, what it holds, each bot's target and measured rate, and the
// median moves to win; "-" where there is nothing to show.
std::string CurveMarkdown(const std::vector<CurvePoint>& points, int band);

}  // namespace game
