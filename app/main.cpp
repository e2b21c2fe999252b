// The hivestack program: plays the game, or runs one of its tools.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/AnalyticsCommand.h"
#include "app/HeadlessRun.h"
#include "app/ValidateLevelsCommand.h"
#include "engine/platform/Platform.h"

int main(int argc, char** argv) {
    CLI::App cli{"Hivestack: drag stacks of hex tiles, let colours gather, clear tens."};
    bool headless = false;
    cli.add_flag("--headless", headless, "run without a window");
    HeadlessOptions headlessOptions;
    cli.add_option("--frames", headlessOptions.frames, "frames to run headless")
        ->check(CLI::PositiveNumber);
    cli.add_option("--level", headlessOptions.level,
                   "play level N as a player whose level counter is N - 1 (headless)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", headlessOptions.dataFolder,
                   "keep the stored preferences in this folder (headless; default: in memory)");
    std::optional<std::filesystem::path> remoteConfig;
    cli.add_option(
        "--remote-config", remoteConfig,
        "remote values from this JSON file (default ~/.config/hivestack/remote-config.json)");
    auto* analytics =
        cli.add_subcommand("analytics", "print the queued analytics events as JSON lines");
    auto* validate = cli.add_subcommand("validate-levels", "check level files, print each problem");
    std::vector<std::filesystem::path> levelPaths;
    validate->add_option("DIR", levelPaths, "level folders or files (default: the shipped ones)");
    CLI11_PARSE(cli, argc, argv);
    if (*validate) return RunValidateLevelsCommand(levelPaths);
    engine::InstallDesktopSdk(remoteConfig);
    if (*analytics) return RunAnalyticsCommand();
    if (headless) return RunHeadless(headlessOptions);
    std::printf("Hivestack %s: not playable yet.\n", HIVESTACK_VERSION);
    return 0;
}
