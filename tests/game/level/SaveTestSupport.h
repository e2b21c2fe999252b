#pragma once
// The game scene as a player meets it across runs: a level started, played for a few actions,
// the application closed and started again on the same store.
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "game/app/BaseGameManager.h"
#include "game/app/GameManager.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/TileUtility.h"
#include "game/goals/TaskService.h"
#include "game/level/ColorCodes.h"
#include "game/level/LevelService.h"
#include "game/level/SaveLoadService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/spawn/HexTileManager.h"
#include "support/GameFixture.h"

namespace game {

inline void PrintTo(const LevelTaskData& task, std::ostream* os) {
    *os << "(colour " << task.colorIndex << ", " << task.targetCount << ")";
}

}  // namespace game

namespace testing_support {

// Stacks by cell (x, z), bottom first; empty cells are left out.
using Stacks = std::map<std::pair<int, int>, std::vector<int>>;

inline constexpr const char* LevelCounterKey = "trackable-base-keyLevelItemPlayerInventory";

class SaveFixture : public GameFixture {
protected:
    // A level built here, played as the player's next level at level counter `levelIndex`.
    void PlayCoded(const game::LevelData& level, int levelIndex) {
        game::LevelService::PendingLevel = level;
        PlayShipped(levelIndex);
    }
    // The shipped level of the level counter `levelIndex`.
    void PlayShipped(int levelIndex) {
        engine::CurrentPrefs().SetInt(LevelCounterKey, levelIndex);
        StartGame();
    }
    // The application closes: quit notices, then the scene is torn down without a reload.
    void Quit() { engine.Quit(); }
    // A retry or a next level: the scene loads again, and the new scene starts.
    void Reload() {
        game::BaseGameManager::ReloadScene();
        engine.RunFrames(2);
    }

    // One completed player action, the way the board controller runs it: the stack of the
    // first movable cell is dropped on the first free cell (one more move), the announced
    // stacks appear, the claims count toward the tasks, and the action ends.
    void Act(const std::vector<std::pair<int, int>>& claims = {}) {
        auto& grid = Service<game::GridService>();
        game::HexTileBase* from = nullptr;
        game::HexTileBase* to = nullptr;
        for (game::HexTileBase* cell : grid.TileBaseList()) {
            const auto& tiles = cell->HoldingTiles();
            if (!from && !tiles.empty() && tiles.front()->ColorIndex() != game::ImmovableBallColor)
                from = cell;
            if (!to && tiles.empty() && !cell->IsPreviewing()) to = cell;
        }
        ASSERT_TRUE(from && to) << "the board has no move left";
        game::TileUtility::TransferTiles(from->HoldingTiles(), *to);
        auto& drag = Service<game::HexTileDragController>();
        drag.SetMoveCount(drag.MoveCount() + 1);
        for (game::HexTileBase* cell : grid.TileBaseList()) {
            if (!cell->IsPreviewing()) continue;
            for (int color : cell->PreviewColors())
                Service<game::HexTileManager>().SpawnTileOnTileBase(color, *cell);
            cell->CloseNextPreview();
        }
        for (auto [color, count] : claims) Service<game::TaskService>().OnClaim(color, count);
        Service<game::HexTileBoardController>().OnPlayerActionEnded.Raise();
    }

    Stacks BoardStacks() {
        Stacks stacks;
        for (const game::HexTileBase* cell : Service<game::GridService>().TileBaseList()) {
            std::vector<int> colors;
            for (const game::HexTile* tile : cell->HoldingTiles())
                colors.push_back(tile->ColorIndex());
            if (!colors.empty())
                stacks[{cell->Cell()->Index().x, cell->Cell()->Index().z}] = colors;
        }
        return stacks;
    }
    static Stacks StacksOf(const std::vector<game::HexTileBaseData>& bases) {
        Stacks stacks;
        for (const auto& base : bases)
            if (!base.tileColors.empty())
                stacks[{base.cellIndex.x, base.cellIndex.z}] = base.tileColors;
        return stacks;
    }
    // The stacks the shipped level of `levelIndex` starts with.
    Stacks ShippedStacks(int levelIndex) {
        int funnel = 0;
        return StacksOf(Service<game::LevelService>().GetLevel(levelIndex, funnel)->TileBases());
    }

    bool AnythingStored() {
        return engine::CurrentPrefs().HasKey(game::SaveLoadService::SaveHash) ||
               engine::CurrentPrefs().HasKey(game::SaveLoadService::SaveMoveCountHash);
    }
    int MoveCount() { return Service<game::HexTileDragController>().MoveCount(); }
    game::Level& CurrentLevel() { return *Service<game::GameManager>().CurrentLevel(); }
};

// A 5 x 5 board with four stacks, one of them pinned by a ball, and one task: 100 tiles of any
// colour.
inline game::LevelData FiveByFiveLevel() {
    game::LevelData level;
    level.sizeX = 5;
    level.sizeY = 5;
    level.customSeed = true;
    level.seed = 11;
    level.tasks->push_back({game::AnyColor, 100});
    *level.tileBases = {game::HexTileBaseData({0, 0, 0}, {0, 1, 1}),
                        game::HexTileBaseData({2, 0, 1}, {2, 2}),
                        game::HexTileBaseData({4, 0, 3}, {3, 3, 3}),
                        game::HexTileBaseData({1, 0, 4}, {game::ImmovableBallColor, 1})};
    return level;
}

}  // namespace testing_support
