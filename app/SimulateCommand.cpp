/*
 * Turns the command's text options into SimulationOptions, plays them through game::Simulator and
 * prints each level's result as it comes. The parser checks most options itself, but the level
 * range is parsed in Run. Two callbacks tie the simulator to the output: the run listener reports
 * stuck runs and saves replays, and the one given to Run prints a level's row or JSON object. Bad
 * input or a failed file operation returns 2, errors reported by the game return 1.
 */
#include "app/SimulateCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/level/PlayerInventory.h"
#include "game/sim/Simulator.h"

namespace {

constexpr int MaxRuns = 100'000;

// The stored counter is one below the level being played, so the last level is one above the
// highest counter.
constexpr int HighestLevel = game::MaxLevelCounter + 1;

// A level number 1..HighestLevel, digits only, starting at `text[at]`; `at` moves past it.
bool ParseLevelNumber(const std::string& text, size_t& at, int& number) {
    const char* begin = text.data() + at;
    // from_chars would accept a leading minus, so the first character is tested for a digit: "-5"
    // is refused here.
    if (at >= text.size() || *begin < '0' || *begin > '9') return false;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    if (error != std::errc()) return false;  // more digits than an int holds
    // Leaves `at` on the first character after the digits, where the caller looks for the dash or
    // the end.
    at += static_cast<size_t>(end - begin);
    return number >= 1 && number <= HighestLevel;
}

// "N" or "A-B" with 1 <= A <= B <= HighestLevel.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    size_t at = 0;
    if (!ParseLevelNumber(text, at, first)) return false;
    // A lone number is a range of one level: "7" gives 7 to 7.
    last = first;
    // For "3-12" the first number leaves `at` on 1, the dash; `++at` steps to 2, and reading 12
    // moves it to 4, the text's length.
    if (at < text.size() && text[at] == '-' && !ParseLevelNumber(text, ++at, last)) return false;
    // Leftover text and reversed ranges fail here: "3-12x" stops at 4 of 5 characters, and "12-3"
    // has first above last.
    return at == text.size() && first <= last;
}

void SaveReplay(const std::filesystem::path& folder, int level, int run,
                const game::Replay& replay) {
    char name[64];
    // Level 7, run 2 gives level_007_run_2.json. Two ints of any value fit in the 64 characters.
    std::snprintf(name, sizeof name, "level_%03d_run_%d.json", level, run);
    std::ofstream out(folder / name);
    out << replay.ToJson().dump() << '\n';
    // A file that could not be opened leaves the stream failed through the write, so this test
    // covers that case too. The exception has the type Run catches for a folder it cannot create.
    if (!out)
        throw std::filesystem::filesystem_error("cannot write the replay", folder / name,
                                                std::make_error_code(std::errc::io_error));
}

}  // namespace

// Options are bound to the members, whose initial values are the defaults shown in the help. The
// parser refers to them, so this object must not move or die before parsing ends.
SimulateCommand::SimulateCommand(CLI::App& cli)
    : _command(cli.add_subcommand("simulate",
                                  "play levels many times with a bot, headless, and "
                                  "print each level's win rate")) {
    _command->add_option("--levels", _levels, "level numbers, N or A-B")->capture_default_str();
    _command->add_option("--runs", _runs, "runs per level")
        ->check(CLI::Range(1, MaxRuns))
        ->capture_default_str();
    _command->add_option("--bot", _bot, "random: any legal drop; greedy: the largest merge")
        ->check(CLI::IsMember({"random", "greedy"}))
        ->capture_default_str();
    _command
        ->add_option("--seed-mode", _seedMode,
                     "level: every run on the level's seed; vary: run r on seed + r")
        ->check(CLI::IsMember({"level", "vary"}))
        ->capture_default_str();
    _command
        ->add_option("--move-cap", _moveCap, "a run still going after this many drops is capped")
        ->check(CLI::Range(1, static_cast<int>(game::Replay::MaxMoves)))
        ->capture_default_str();
    _command->add_option("--save-replays", _replayFolder,
                         "write every run as a replay file level_NNN_run_R.json in this folder");
    _command
        ->add_option("--fps", _framesPerSecond,
                     "frames per second of the simulated clock: the same games at any rate, "
                     "fewer frames run faster; 60 is the game's own")
        ->check(CLI::Range(10, 240))
        ->capture_default_str();
    _command->add_flag("--json", _json, "one JSON object per level instead of the table");
    _command->add_flag("--report-speed", _reportSpeed,
                       "print levels, drops and frames per second on stderr at the end");
}

int SimulateCommand::Run() const {
    game::SimulationOptions options;
    // The parser takes any text for --levels, so this is the only check of the range and comes
    // before any set-up.
    if (!ParseLevelRange(_levels, options.firstLevel, options.lastLevel)) {
        std::cerr << "simulate: --levels " << _levels
                  << " is not N or A-B with 1 <= A <= B <= " << HighestLevel << '\n';
        return 2;
    }
    options.runs = _runs;
    // The option's check lets through only "random" and "greedy", so the result is dereferenced
    // without a test; a new bot name has to be known to ParseBotKind as well.
    options.bot = *game::ParseBotKind(_bot);
    options.seedMode = _seedMode == "vary" ? game::SeedMode::Vary : game::SeedMode::Level;
    options.moveCap = _moveCap;
    // Simulated levels are no player's: analytics stay out of the queue, the store in memory.
    engine::Sdk::SetAnalytics(std::make_unique<engine::MemoryAnalytics>());
    // Declared before the simulator, so it is destroyed after it.
    engine::Engine engine(game::SimulationEngineOptions(_framesPerSecond));
    // Left out with --json, so that stdout holds nothing but one object per line.
    if (!_json) std::cout << game::TableHeader() << '\n';
    const auto start = std::chrono::steady_clock::now();
    std::vector<game::LevelReport> reports;
    game::Simulator simulator(options);
    simulator.SetRunListener(
        [this](int level, int run, const game::Replay& replay, const game::RunResult& result) {
            // Stuck runs go to stderr, which keeps the table or JSON on stdout intact.
            if (result.end == game::RunResult::End::Stuck)
                std::cerr << "level " << level << ", run " << run << ": stuck after "
                          << result.moves << " drops: " << result.stuckBecause << '\n';
            if (_replayFolder) SaveReplay(*_replayFolder, level, run, replay);
        });
    try {
        // Made before the first run, so a folder that cannot be created ends the command before
        // any level is played.
        if (_replayFolder) std::filesystem::create_directories(*_replayFolder);
        reports = simulator.Run([&](const game::LevelReport& report) {
            // std::endl flushes, so a long simulation shows each level once it is done, even
            // through a pipe.
            if (_json)
                std::cout << game::ReportJson(report).dump() << std::endl;
            else
                std::cout << game::TableRow(report) << std::endl;
        });
    } catch (const engine::InputError& e) {
        std::cerr << "simulate: " << e.what() << '\n';
        return 2;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "simulate: " << e.what() << '\n';
        return 2;
    }
    // Taken before the scene is unloaded, so the speed leaves out the teardown.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The scene goes first, while its store is still installed. Both steps precede the final error
    // count, so errors reported in them still give 1.
    engine::SceneManager::Unload();
    engine::SetCurrentPrefs(nullptr);
    if (_reportSpeed) {
        int runs = 0, drops = 0;
        for (const auto& report : reports) {
            runs += report.runs;
            drops += report.drops;
        }
        // Here a level means one run of it: 30 levels of 10 runs in 20 s are 300 runs, or 15.0
        // levels per second.
        std::fprintf(stderr,
                     "simulate: %d runs, %d drops in %.2f s: %.1f levels, %.0f drops per second\n",
                     runs, drops, seconds, runs / seconds, drops / seconds);
    }
    return engine::ReportedErrorCount() == 0 ? 0 : 1;
}
