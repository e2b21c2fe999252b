#include "game/app/GameContent.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Error.h"

namespace game {

std::filesystem::path AssetsFolder() {
    if (const char* dir = std::getenv("HIVESTACK_ASSETS"); dir && *dir) return dir;
    return HIVESTACK_ASSETS_DIR;
}

std::vector<LevelData> ReadLevelFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) std::cerr << "cannot read the level folder " << folder << ": " << error.message() << '\n';
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        try {
            levels.push_back(LevelData::FromJson(text.str()));
        } catch (const engine::InputError& e) {
            std::cerr << "level file " << file.string() << " is left out: " << e.what() << '\n';
        }
    }
    return levels;
}

const GameContent& LoadGameContent() {
    static const GameContent content = [] {
        GameContent c;
        c.levels = ReadLevelFolder(AssetsFolder() / "levels");
        c.bossLevels = ReadLevelFolder(AssetsFolder() / "boss-levels");
        return c;
    }();
    return content;
}

}  // namespace game
