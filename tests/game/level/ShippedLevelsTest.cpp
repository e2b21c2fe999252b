// The level files shipped in assets/: every one passes the level checks without a warning, the
// numbered list has no gap, each level plays the same way every time, and the tutorial level
// holds what the tutorial's two guided drops need.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "game/app/GameContent.h"
#include "game/level/ColorPaletteData.h"
#include "game/level/LevelValidation.h"

using namespace game;
using codebase::Vec3Int;

namespace {

std::vector<std::filesystem::path> ShippedFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"levels", "boss-levels", "tutorial"})
        for (const auto& file : LevelFilesIn(AssetsFolder() / folder)) files.push_back(file);
    return files;
}

LevelData ReadShipped(const std::filesystem::path& file) {
    auto check = CheckLevelFile(file);
    EXPECT_TRUE(check.level.has_value()) << file;
    return check.level ? *check.level : LevelData{};
}

TEST(ShippedLevelsTest, EveryFileReadsAndHasNoProblem) {
    auto files = ShippedFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        for (const auto& problem : CheckLevelFile(file).problems)
            ADD_FAILURE() << FormatProblem(file.filename().string(), problem);
    }
}

TEST(ShippedLevelsTest, TheNumberedListsHaveNoGapsAndEveryLevelHasItsOwnSeed) {
    auto expectNumbered = [](const char* folder, const char* format, size_t atLeast) {
        auto files = LevelFilesIn(AssetsFolder() / folder);
        EXPECT_GE(files.size(), atLeast) << folder;
        for (size_t i = 0; i < files.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, format, static_cast<int>(i + 1));
            EXPECT_EQ(files[i].filename().string(), name) << "level number " << i + 1;
        }
    };
    expectNumbered("levels", "level_%03d.json", 60);
    expectNumbered("boss-levels", "boss_%02d.json", 6);
    std::set<int> seeds;
    for (const auto& file : ShippedFiles()) {
        LevelData level = ReadShipped(file);
        EXPECT_TRUE(level.customSeed) << file << " must play the same way every time";
        EXPECT_TRUE(seeds.insert(level.seed).second) << file << " shares its seed";
    }
}

// A player never meets the same opening twice: no two levels place the same stacks on the same
// cells.
TEST(ShippedLevelsTest, NoTwoLevelsOpenWithTheSameStacksOnTheSameCells) {
    std::map<std::set<std::pair<std::tuple<int, int, int>, std::vector<int>>>, std::string> seen;
    for (const auto& file : ShippedFiles()) {
        std::set<std::pair<std::tuple<int, int, int>, std::vector<int>>> opening;
        const LevelData level = ReadShipped(file);
        for (const auto& base : *level.tileBases)
            if (!base.tileColors.empty())
                opening.insert(
                    {{base.cellIndex.x, base.cellIndex.y, base.cellIndex.z}, base.tileColors});
        auto [at, fresh] = seen.emplace(opening, file.filename().string());
        EXPECT_TRUE(fresh) << file.filename() << " opens as " << at->second << " does";
    }
}

// Neighbours on the board; odd rows sit half a cell to the right.
std::vector<Vec3Int> Around(Vec3Int c) {
    int d = c.z % 2 == 1 ? 1 : -1;
    return {{c.x + 1, 0, c.z}, {c.x - 1, 0, c.z},     {c.x, 0, c.z + 1},
            {c.x, 0, c.z - 1}, {c.x + d, 0, c.z + 1}, {c.x + d, 0, c.z - 1}};
}

const std::vector<int>* StackOn(const LevelData& level, Vec3Int cell) {
    for (const auto& base : *level.tileBases)
        if (base.cellIndex == cell && !base.tileColors.empty()) return &base.tileColors;
    return nullptr;
}

// The tutorial drags the stack of (2, 0, 0), then that of (1, 0, 0), onto (1, 0, 3); before each
// drop it announces three tiles of colour 2 on (2, 0, 4), then on (2, 0, 2), both next to the
// target. Each dragged stack must make exactly one claim of ten with them, and the claim must
// empty the target again for the second drop.
TEST(ShippedLevelsTest, TheTutorialLevelHoldsTheStacksItsTwoDropsNeed) {
    LevelData level = ReadShipped(AssetsFolder() / "tutorial" / "tutorial_level.json");
    auto cells = BoardCells(level);
    auto isCell = [&](Vec3Int c) {
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    };
    const Vec3Int target{1, 0, 3}, spawns[] = {{2, 0, 4}, {2, 0, 2}},
                                   dragged[] = {{2, 0, 0}, {1, 0, 0}};
    const int spawnedTiles = 3, claimThreshold = 10, color = 2;
    EXPECT_TRUE(isCell({0, 0, 0})) << "the queued empty spawn names it";
    EXPECT_TRUE(isCell(target));
    EXPECT_EQ(StackOn(level, target), nullptr);
    for (Vec3Int neighbor : Around(target))
        EXPECT_EQ(StackOn(level, neighbor), nullptr) << "only the announced stacks join the drop";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "first drop" : "second drop");
        EXPECT_TRUE(isCell(spawns[i]));
        auto around = Around(target);
        EXPECT_NE(std::find(around.begin(), around.end(), spawns[i]), around.end());
        const std::vector<int>* stack = StackOn(level, dragged[i]);
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(std::count(stack->begin(), stack->end(), color), static_cast<long>(stack->size()))
            << "a stack of one colour leaves nothing behind on the target";
        EXPECT_EQ(static_cast<int>(stack->size()) + spawnedTiles, claimThreshold);
    }
}

}  // namespace

namespace {

TEST(ShippedLevelsTest, TheLevelChecksKnowThePalettesSize) {
    EXPECT_EQ(static_cast<int>(game::GamePalette()->Materials().size()), game::PaletteSize);
}

}  // namespace
