#pragma once
// `hivestack --headless --replay FILE`: plays a replay file on the game scene through the
// scripted input and prints one JSON line per move and an outcome line (game/sim/ReplayRunner).
#include <filesystem>

#include "app/HeadlessRun.h"

// 0 when the replay ran with no reported error, 1 when the game reported errors, 2 when the
// replay or its level could not be read. `options` gives the store (--data-dir) only.
int RunReplayCommand(const std::filesystem::path& file, const HeadlessOptions& options);
