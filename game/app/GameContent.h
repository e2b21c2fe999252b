#pragma once
// The game scene's content that designers edit: the level list, the boss-level list and the
// tutorial level, read from the assets folder once per run. A level file that does not read is
// reported and left out.
#include <filesystem>
#include <optional>
#include <vector>

#include "game/level/LevelData.h"

namespace game {

struct GameContent {
    std::vector<LevelData> levels;           // assets/levels/*.json, in file-name order
    std::vector<LevelData> bossLevels;       // assets/boss-levels/*.json, in file-name order
    std::optional<LevelData> tutorialLevel;  // assets/tutorial/tutorial_level.json
};

// The folder of the shipped assets: $HIVESTACK_ASSETS when set, else the source tree's.
std::filesystem::path AssetsFolder();

// Reads the content on first use and keeps it for the run.
const GameContent& LoadGameContent();

// Reads every *.json level file of `folder` in name order; a file that does not read or fails
// validation is reported on stderr by name, with each error, and skipped.
std::vector<LevelData> ReadLevelFolder(const std::filesystem::path& folder);

}  // namespace game
