#pragma once
// The real game scene started on a level of the test's own, with tiles made from the tile
// manager's templates and the services' locator.
#include <vector>

#include "game/board/GridService.h"
#include "game/level/LevelService.h"
#include "game/spawn/HexTileManager.h"
#include "support/GameFixture.h"
#include "tests/game/board/BoardTestSupport.h"

namespace board_testing {

class BoardSceneFixture : public testing_support::GameFixture {
protected:
    // A rectangle of `sizeX` x `sizeY` cells, or only `listed` cells when some are given.
    static game::LevelData Board(float sizeX, int sizeY,
                                 const std::vector<codebase::Vec3Int>& listed = {}) {
        game::LevelData data;
        data.sizeX = sizeX;
        data.sizeY = sizeY;
        data.manuelTiles = !listed.empty();
        for (codebase::Vec3Int index : listed)
            data.tileBases->emplace_back(index, std::vector<int>{});
        return data;
    }
    void StartLevel(const game::LevelData& data) {
        game::LevelService::PendingLevel = data;
        StartGame();
        auto& manager = Service<game::HexTileManager>();
        game::BoardTemplates templates;
        templates.hexTile = manager.hexTileTemplate;
        templates.butterflyTile = manager.butterflyTileTemplate;
        templates.immovableBallTile = manager.immovableBallTileTemplate;
        tiles = std::make_unique<TileMaker>(templates, manager.colorPalette, Grid().Locator());
    }
    game::GridService& Grid() { return Service<game::GridService>(); }
    game::HexTileBase& Cell(int x, int z) {
        game::HexTileBase* cell = Grid().GetTileBase({x, 0, z});
        EXPECT_NE(cell, nullptr) << "no board cell at " << x << ", " << z;
        return *cell;
    }

    std::unique_ptr<TileMaker> tiles;
};

}  // namespace board_testing
