#pragma once
// Runs the game scene without a window on the deterministic clock, then prints what it saw: a
// summary line on stderr and the board as one JSON object on stdout.
#include <filesystem>
#include <optional>

struct HeadlessOptions {
    int frames = 120;
    std::optional<int> level;                         // play level N as a player at N - 1 would
    std::optional<std::filesystem::path> dataFolder;  // stored preferences there, else in memory
};

// The store a headless run keeps: the data folder's, else one in memory, so that no headless
// run touches the player's own.
void UseHeadlessStore(const std::optional<std::filesystem::path>& dataFolder);
// That store, with the level counter set when a level is asked for.
void PrepareHeadlessStore(const HeadlessOptions& options);

// 0 when the run reported no error, 1 otherwise. The store is prepared first.
int RunHeadless(const HeadlessOptions& options);
