#pragma once
// `hivestack simulate`: plays levels many times with a bot, headless, and prints a table (or one
// JSON object per level) of win rates, moves to win and fail reasons (game/sim/Simulator); for
// designers it also draws the curve as an SVG picture and writes the Markdown table of
// docs/levels.md (game/sim/LevelCurve).
#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "game/sim/Simulator.h"

class SimulateCommand {
public:
    // Adds the subcommand and its options to `cli`.
    explicit SimulateCommand(CLI::App& cli);
    bool Chosen() const { return _command->parsed(); }
    // 0 when every run went without a reported error.
    int Run() const;

private:
    CLI::App* _command;
    std::string _levels = "1-30", _bosses, _bot = "greedy", _seedMode = "level";
    int _runs = 10, _moveCap = 200;
    int _framesPerSecond = game::DefaultSimulationFps;
    bool _json = false, _reportSpeed = false, _markdown = false;
    std::optional<std::filesystem::path> _replayFolder, _svgFile, _targetsFile;
};
