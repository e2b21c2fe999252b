// The hivestack program: plays the game, or runs one of its tools.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/AnalyticsCommand.h"
#include "app/EditorCommand.h"
#include "app/HeadlessRun.h"
#include "app/ReplayCommand.h"
#include "app/SimulateCommand.h"
#include "app/ValidateLevelsCommand.h"
#include "engine/core/Allocator.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/Run.h"
#include "game/app/GameScene.h"
#include "game/level/PlayerInventory.h"

// Binds every option to a local variable, parses, then takes the first branch that matches. The
// order matters: level validation and the editor return before the desktop services are installed,
// the other tools after it, and what remains is the game in a window or drawn offscreen.
int main(int argc, char** argv) {
    engine::TuneAllocator();
    CLI::App cli{"Hivestack: drag stacks of hex tiles, let colours gather, clear tens."};
    cli.set_version_flag("--version", HIVESTACK_VERSION);
    engine::sdl::RunOptions window;
    HeadlessOptions headlessOptions;
    bool headless = false;
    // 0 means not given, as the option accepts 1 and up; each branch below puts in its own
    // default.
    int frames = 0;
    std::string size, screenshot;
    cli.add_option("--scene", window.scene, "the scene to show: \"demo\" or \"game\"")
        ->capture_default_str();
    cli.add_flag("--headless", headless,
                 "run without a window: the game scene and a report, or with --screenshot the "
                 "scene drawn offscreen");
    cli.add_option("--frames", frames, "frames to run (headless: 120; a window: until closed)")
        ->check(CLI::Range(1, 100'000'000));
    cli.add_option("--screenshot", screenshot, "write the last frame to this PNG file");
    // A check returns an empty string to accept the text and a message to refuse it, so the later
    // ParseSize calls only see sizes that passed.
    cli.add_option("--size", size, "window size in points, e.g. 540x960")
        ->check([](const std::string& text) {
            return engine::sdl::ParseSize(text) ? std::string()
                                                : "expected WxH, from 90x160 to 4096x4096";
        });
    // Stays empty when not given. The upper limit follows from the counter being N - 1: the
    // highest level stores exactly MaxLevelCounter.
    cli.add_option("--level", headlessOptions.level,
                   "play level N as a player whose level counter is N - 1 (headless, also with "
                   "--screenshot)")
        ->check(CLI::Range(1, game::MaxLevelCounter + 1));
    cli.add_option("--data-dir", headlessOptions.dataFolder,
                   "keep the stored preferences in this folder (headless; default: in memory)");
    std::optional<std::filesystem::path> replay;
    cli.add_option("--replay", replay,
                   "play this replay file through the game's input and print every move (headless)")
        ->check(CLI::ExistingFile);
    std::optional<std::filesystem::path> remoteConfig;
    cli.add_option(
        "--remote-config", remoteConfig,
        "remote values from this JSON file (default ~/.config/hivestack/remote-config.json)");
    auto* analytics =
        cli.add_subcommand("analytics", "print the queued analytics events as JSON lines");
    auto* validate = cli.add_subcommand("validate-levels", "check level files, print each problem");
    std::vector<std::filesystem::path> levelPaths;
    validate->add_option("DIR", levelPaths, "level folders or files (default: the shipped ones)");
    SimulateCommand simulate(cli);
    EditorCommand editor(cli);
    // Returns from main on --help, --version or a wrong argument, so every option and subcommand
    // must be added before it.
    CLI11_PARSE(cli, argc, argv);
    if (*validate) return RunValidateLevelsCommand(levelPaths);
    if (editor.Chosen()) {
        // These options belong to the program's parser, which accepts them beside `editor`, so
        // they are refused by hand.
        if (headlessOptions.level || headlessOptions.dataFolder || replay) {
            std::cerr << "editor: --level, --data-dir and --replay are for the game\n";
            return 2;
        }
        window.headless = headless;
        // Headless without --frames gives 120; a window keeps 0 and runs until closed.
        window.frames = headless && frames == 0 ? 120 : frames;
        window.screenshot = screenshot;
        if (!size.empty()) window.size = engine::sdl::ParseSize(size);
        return editor.Run(window, remoteConfig);
    }
    // Only the window and the analytics command are the player's; every other run leaves the
    // player's store alone (a headless run with --data-dir opens its own).
    const bool playersOwn = *analytics || (!simulate.Chosen() && !replay && !headless);
    // Comes before the commands below, because the simulation and the replay then put their own
    // in-memory analytics in place of what is installed here.
    engine::InstallDesktopSdk(
        remoteConfig, playersOwn ? engine::DesktopStore::Player : engine::DesktopStore::InMemory);
    if (*analytics) return RunAnalyticsCommand();
    if (simulate.Chosen()) return simulate.Run();
    // Tested before --headless, so a replay runs without a window whether or not that flag is
    // given.
    if (replay) return RunReplayCommand(*replay, headlessOptions);
    // With --screenshot a headless run needs drawing, so it skips this branch and goes through
    // RunWindowed below.
    if (headless && screenshot.empty()) {
        if (frames > 0) headlessOptions.frames = frames;
        return RunHeadless(headlessOptions);
    }
    if (headless) {
        // RunHeadless prepares its own store; this path does not use it, so --level and --data-dir
        // are applied here, before the scene is shown.
        PrepareHeadlessStore(headlessOptions);
    } else if (headlessOptions.level || headlessOptions.dataFolder) {
        std::cerr << "--level and --data-dir are for headless runs (add --headless); the window "
                     "plays the player's own progress\n";
        return 2;
    }
    game::RegisterGameScene();
    window.headless = headless;
    window.frames = headless && frames == 0 ? 120 : frames;
    window.screenshot = screenshot;
    if (!size.empty()) window.size = engine::sdl::ParseSize(size);
    return engine::sdl::RunWindowed(window);
}
