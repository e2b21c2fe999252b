#pragma once
// Runs the game scene without a window on the deterministic clock, then prints what it saw: a
// summary line on stderr and one JSON object on stdout: the level number (0 on the tutorial
// level), the tutorial under way ("tuto1", "tuto_rotate" or null), the state ("playing",
// "paused", "won", "failed"), the level's seed, the drops made and the board (app/GameReport.h).
#include <filesystem>
#include <optional>

struct HeadlessOptions {
    int frames = 120;
    // Play level N as a player at N - 1 who has finished the tutorials would.
    std::optional<int> level;
    std::optional<std::filesystem::path> dataFolder;  // stored preferences there, else in memory
};

// The store a headless run keeps: the data folder's, else one in memory, so that no headless
// run touches the player's own.
void UseHeadlessStore(const std::optional<std::filesystem::path>& dataFolder);
// That store, with the level counter set and the tutorials finished when a level is asked for.
void PrepareHeadlessStore(const HeadlessOptions& options);

// 0 when the run reported no error, 1 otherwise. The store is prepared first.
int RunHeadless(const HeadlessOptions& options);
