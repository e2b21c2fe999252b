/*
 * Finds the assets folder and reads the level files in it once, on the first call of
 * LoadGameContent, which returns the same object from then on.
 */
#include "game/app/GameContent.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "game/level/LevelValidation.h"

namespace game {

std::filesystem::path AssetsFolder() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("HIVESTACK_ASSETS"); dir && *dir) return dir;
    return HIVESTACK_ASSETS_DIR;
}

std::vector<LevelData> ReadLevelFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a missing folder gives an empty list and a message instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error)
        std::cerr << "cannot read the level folder " << folder << ": " << error.message() << '\n';
    // Directory order is unspecified. Paths compare as text, so "10.json" sorts before "9.json".
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (const auto& file : files)
        if (auto level = ReadCheckedLevelFile(file, std::cerr)) levels.push_back(std::move(*level));
    return levels;
}

const GameContent& LoadGameContent() {
    static const GameContent content = [] {
        GameContent c;
        c.levels = ReadLevelFolder(AssetsFolder() / "levels");
        c.bossLevels = ReadLevelFolder(AssetsFolder() / "boss-levels");
        c.tutorialLevel =
            ReadCheckedLevelFile(AssetsFolder() / "tutorial" / "tutorial_level.json", std::cerr);
        return c;
    }();
    return content;
}

}  // namespace game
