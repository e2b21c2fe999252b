/*
 * Drives the stack animations by advancing the tween clock by hand, so each check reads the tiles
 * at an exact moment and no frames are run. A case plays a small row of cells, starts one
 * animation on a cell and then compares transforms or materials with what the cell itself reports.
 * Nothing moves between two Update calls, so the steps in a test have to add up to the duration it
 * gave the animation.
 */
#include "game/play/TileBaseAnimUtility.h"

#include <gtest/gtest.h>

#include "support/MathExpect.h"
#include "tests/game/play/ActionFixture.h"

using namespace game;
using engine::Tweens;
using engine::Vec3;

namespace {

class TileBaseAnimUtilityTest : public play_testing::ActionFixture {
protected:
    // The place depends on the colour of the tile held at that index as well as on the index, so
    // the index must be one of a held tile.
    static Vec3 Place(const HexTileBase& cell, int index) {
        return cell.GetPlacePositionForIndex(index, cell.HoldingTiles()[index]->ColorIndex());
    }
    static void Update(double seconds) { Tweens::Update(seconds, seconds); }
};

TEST_F(TileBaseAnimUtilityTest, ASpawnedStackGrowsFromItsBottomPlaceIntoItsOwnPlaces) {
    PlayRow({{0, 1, 2}, {}});
    HexTileBase& cell = Cell(0);
    const auto& tiles = cell.HoldingTiles();
    engine::Sequence spawn = TileBaseAnimUtility::PlaySpawn(cell, 0.5f);
    // These values hold before any Update: starting the spawn already puts every tile on the
    // bottom place with no size.
    for (HexTile* tile : tiles) {
        EXPECT_TRUE(engine::Near(tile->transform().Position(), Place(cell, 0)));
        EXPECT_EQ(tile->transform().LocalScale(), Vec3::Zero());
    }
    // 0.15 of the 0.5 seconds is midway; the later 0.35 brings the total to the full duration,
    // where the sequence must have ended.
    Update(0.15);
    float below = -1e9f;
    for (HexTile* tile : tiles) {
        float y = tile->transform().Position().y;
        EXPECT_GT(y, below) << "spreading upward";
        below = y;
        EXPECT_GT(tile->transform().LocalScale().x, 0.0f) << "growing";
    }
    Update(0.35);
    EXPECT_FALSE(Tweens::IsActive(spawn));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(engine::Near(tiles[i]->transform().Position(), Place(cell, i)));
        EXPECT_TRUE(engine::Near(tiles[i]->transform().LocalScale(), Vec3::One()));
    }
}

TEST_F(TileBaseAnimUtilityTest, AnEmptyCellSpawnsNothingAndCompletesOnTheNextUpdate) {
    PlayRow({{}});
    bool completed = false;
    TileBaseAnimUtility::PlaySpawn(Cell(0), 0.5f).OnComplete([&] { completed = true; });
    Update(1.0 / 60);
    EXPECT_TRUE(completed);
}

TEST_F(TileBaseAnimUtilityTest, MovingTilesWithNoDurationSnapsThemOnTheNextUpdate) {
    PlayRow({{0, 1}, {}});
    // Moved off their places first, otherwise tiles that were never touched would pass.
    for (HexTile* tile : Cell(0).HoldingTiles()) tile->transform().SetPosition({5, 5, 5});
    TileBaseAnimUtility::PlayReturnTilesToBase(Cell(0), 0);
    Update(1.0 / 60);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(
            engine::Near(Cell(0).HoldingTiles()[i]->transform().Position(), Place(Cell(0), i)));
}

TEST_F(TileBaseAnimUtilityTest, TheNormalLookIsGivenBackOnlyByAColourTweenThatCompletes) {
    struct Case {
        bool highlightAgain;
        bool lookGivenBack;
        const char* why;
    };
    const Case cases[] = {
        {false, true, "completed: the renderer takes the given material"},
        {true, false, "stopped by a new highlight: its completion never runs"},
    };
    const engine::Color green{0, 1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlayRow({{}, {}});
        engine::MeshRenderer& renderer = *Cell(0).HexRenderer();
        // Held from before the highlight, so the later comparison with the neighbour sees whether
        // the shared material itself was tinted.
        std::shared_ptr<engine::Material> normal = renderer.SharedMaterial();
        auto look = engine::Material::Make("Look", engine::Color::Hex(0x123456));
        TileBaseAnimUtility::DOColor(Cell(0), green);
        Update(0.2);
        EXPECT_EQ(normal->color, Cell(1).HexRenderer()->SharedMaterial()->color)
            << "a highlight tints the cell's own copy only";
        TileBaseAnimUtility::DOMaterialColor(Cell(0), look);
        Update(0.05);
        // The look's tween is only 0.05 seconds in here, so the second highlight replaces it
        // before it can complete and the final colour is green.
        if (c.highlightAgain) TileBaseAnimUtility::DOColor(Cell(0), green);
        Update(0.2);
        EXPECT_EQ(renderer.SharedMaterial() == look, c.lookGivenBack);
        EXPECT_EQ(renderer.SharedMaterial()->color, c.lookGivenBack ? look->color : green);
        engine::SceneManager::Unload();
    }
}

}  // namespace
