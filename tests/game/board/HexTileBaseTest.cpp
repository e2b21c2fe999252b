/*
 * Checks a single board cell: the preview that reserves it, its registration on the grid, and the
 * colliders that rays meet. The preview tests step the static tween clock by hand, while the
 * others cast real physics rays straight down at the cell or at a tile stacked on it. Cells and
 * tiles lie on separate layers, so each ray is given the mask of the kind it looks for.
 */
#include "game/board/HexTileBase.h"

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/physics/Physics.h"
#include "game/board/Layers.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace game;

namespace {

// Two cells are built so that a change to one can be checked against the other. As tweens are
// static, they are cleared before and after each test to keep a pulse from running on into the
// next.
class HexTileBaseTest : public board_testing::BoardFixture {
protected:
    HexTileBaseTest() { engine::Tweens::Clear(); }
    ~HexTileBaseTest() override { engine::Tweens::Clear(); }
    board_testing::SmallBoard board{templates, {2, 1, 1}, {{0, 0, 0}, {1, 0, 0}}};
    // The pulse scales the preview sprite, so one axis is enough to tell rest, at 0.5, from a
    // swing.
    static float Scale(const HexTileBase& cell) {
        return cell.nextPreview->transform().LocalScale().x;
    }
};

TEST_F(HexTileBaseTest, APreviewReservesTheCellAndPulsesItsSpriteUntilClosed) {
    HexTileBase& cell = board.At(0, 0);
    EXPECT_FALSE(cell.nextPreview->gameObject().ActiveSelf());
    cell.OpenNextPreview({-2, 1, 4}, engine::Color::Hex(0xE69F00));
    EXPECT_TRUE(cell.IsPreviewing());
    EXPECT_EQ(cell.PreviewColors(), (std::vector<int>{-2, 1, 4}));
    EXPECT_TRUE(cell.nextPreview->gameObject().ActiveSelf());
    EXPECT_EQ(cell.nextPreview->SharedMaterial()->color, engine::Color::Hex(0xE69F00));
    EXPECT_NE(board.At(1, 0).nextPreview->SharedMaterial()->color, engine::Color::Hex(0xE69F00))
        << "each cell tints a material of its own";
    EXPECT_EQ(Scale(cell), 0.5f);
    // The steps add up to 0.2, 1.5 and 1.7 s after opening: inside the first punch, exactly at its
    // end, and inside the second one.
    engine::Tweens::Update(0.2, 0.2);
    EXPECT_GT(Scale(cell), 0.5f) << "the punch swings out first";
    engine::Tweens::Update(1.3, 1.3);
    EXPECT_NEAR(Scale(cell), 0.5f, 1e-4f) << "one punch takes 1.5 s";
    engine::Tweens::Update(0.2, 0.2);
    EXPECT_GT(Scale(cell), 0.5f) << "and it repeats";

    // Closing comes in the middle of a swing, so the scale has to be put back to 0.5 and not
    // merely stop where it was.
    cell.CloseNextPreview();
    EXPECT_FALSE(cell.IsPreviewing());
    EXPECT_FALSE(cell.nextPreview->gameObject().ActiveSelf());
    EXPECT_EQ(Scale(cell), 0.5f);
    EXPECT_EQ(cell.PreviewColors(), (std::vector<int>{-2, 1, 4})) << "kept after closing";
    engine::Tweens::Update(0.3, 0.3);
    EXPECT_EQ(Scale(cell), 0.5f) << "the pulse is stopped";
}

TEST_F(HexTileBaseTest, ACellRegistersOnceOnItsGridCellAndStandsOnIt) {
    HexTileBase& cell = board.At(1, 0);
    EXPECT_EQ(cell.transform().Position(), cell.Cell()->Position());
    EXPECT_TRUE(cell.IsPlaceable());
    EXPECT_FALSE(cell.targetImage->ActiveSelf());
    cell.SetTargetEnabled(true);
    EXPECT_TRUE(cell.targetImage->ActiveSelf());
    // A grid cell takes one board cell. Initialising a second on the same one throws, so the first
    // registration is not silently replaced.
    HexTileBase* second = scene().Instantiate(*templates.tileBase);
    EXPECT_THROW(second->Init(nullptr, *cell.Cell(), true), engine::ProgrammingError);
}

TEST_F(HexTileBaseTest, TheCellColliderIsOnTheCellLayerAndCoversItsHexagon) {
    HexTileBase& cell = board.At(0, 0);
    engine::Vec3 centre = cell.transform().Position();
    // The ray falls 0.45 to the side of the centre, close to the edge of a cell on a grid with a
    // spacing of 1, where a collider that is too small would be missed.
    auto hit = engine::Physics::Raycast(engine::Ray(centre + engine::Vec3(0.45f, 5, 0), {0, -1, 0}),
                                        50, TileBaseLayerMask);
    ASSERT_TRUE(hit.has_value()) << "a ray down near the side still finds the cell";
    EXPECT_EQ(hit->collider, cell.HexCollider());
    EXPECT_NEAR(hit->point.y, cell.placePoint->Position().y, 1e-4f)
        << "the plate's top is the foot";
}

TEST_F(HexTileBaseTest, APressFromAboveFindsTheTopTileOfEveryKindOfStack) {
    // An ordinary tile, a butterfly and a ball each stand alone on the cell in turn, since each
    // comes from a template with a collider of its own.
    for (int bottom : {0, ButterflyColor, ImmovableBallColor}) {
        SCOPED_TRACE(bottom);
        HexTileBase& cell = board.At(0, 0);
        cell.ClearTiles();
        std::vector<HexTile*> stack = tiles.Stack(cell, {bottom});
        engine::Vec3 above = cell.transform().Position() + engine::Vec3(0.1f, 10, 0.1f);
        auto hit = engine::Physics::Raycast(engine::Ray(above, {0, -1, 0}), 50, TileLayerMask);
        ASSERT_TRUE(hit.has_value());
        // The collider may sit on a child object, so the tile is looked up through the parents, as
        // code handling a press would have to do.
        EXPECT_EQ(hit->transform->gameObject().GetComponentInParent<HexTile>(), stack.back());
        EXPECT_EQ(hit->collider, stack.back()->tileCollider);
        // Switched off so that the next round's ray can only meet the tile of that round.
        for (HexTile* tile : stack) tile->gameObject().SetActive(false);
    }
}

}  // namespace
