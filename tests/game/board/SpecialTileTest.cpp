/*
 * Checks the butterfly and ball tiles in the running scene, above all the arrow that floats over
 * them. The arrow's height depends on the stack its tile stands in, so the tests add, remove and
 * transfer tiles, let the arrow's move finish, and compare it with the top of the stack. The
 * remaining tests cover reuse from the pool, turning with the camera, and how a height setting
 * changes each kind of tile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/ButterflyTile.h"
#include "game/board/ImmovableBallTile.h"
#include "game/play/CameraController.h"
#include "support/MathExpect.h"
#include "tests/game/board/BoardSceneFixture.h"

using namespace game;

namespace {

class SpecialTileTest : public board_testing::BoardSceneFixture {
protected:
    float ArrowHeight(const SpecialTile& tile) { return tile.Arrow()->arrowPivot->Position().y; }
    // Where an ordinary tile put on top of the cell would stand.
    float TopHeight(HexTileBase& cell) { return cell.GetTopPlacePoint(0).y; }
    // The arrow glides to its new height and does not jump, so a reading taken straight after a
    // stack change would still show the old one.
    void WaitArrow() { engine.RunFrames(13); }  // just past the 0.2 s move
};

TEST_F(SpecialTileTest, TheArrowFollowsItsOwnStackAndOnlyThatStack) {
    // Both special kinds go through the same steps, each on a newly started level with empty
    // stacks.
    for (int code : {ButterflyColor, ImmovableBallColor}) {
        SCOPED_TRACE(code);
        StartLevel(Board(3, 1));
        HexTileBase& home = Cell(0, 0);
        HexTileBase& other = Cell(2, 0);
        auto* special = dynamic_cast<SpecialTile*>(tiles->Stack(home, {code}).front());
        ASSERT_NE(special, nullptr);
        WaitArrow();
        EXPECT_NEAR(ArrowHeight(*special), TopHeight(home), 1e-4f) << "over the special tile";

        tiles->Stack(home, {1, 1});
        WaitArrow();
        EXPECT_NEAR(ArrowHeight(*special), TopHeight(home), 1e-4f) << "up with added tiles";
        home.RemoveTile(home.TopTile());
        WaitArrow();
        EXPECT_NEAR(ArrowHeight(*special), TopHeight(home), 1e-4f) << "down with removed ones";

        // The special tile is taken off its first stack before it joins the other one, where it
        // lands on top of three plain tiles.
        home.ClearTiles();
        tiles->Stack(other, {2, 2, 2});
        TileUtility::TransferTiles({special}, other);
        WaitArrow();
        float onOther = TopHeight(other);
        EXPECT_NEAR(ArrowHeight(*special), onOther, 1e-4f) << "moved with its tile";
        // Five tiles make the old stack taller than the new one, so an arrow still listening to it
        // would end up at a visibly different height.
        tiles->Stack(home, {1, 1, 1, 1, 1});
        WaitArrow();
        EXPECT_NEAR(ArrowHeight(*special), onOther, 1e-4f) << "the old stack no longer moves it";
        // Takes a tile from below the special one, not the top. The arrow has to come down for a
        // removal anywhere in its stack.
        other.RemoveTile(other.HoldingTiles()[1]);
        WaitArrow();
        EXPECT_NEAR(ArrowHeight(*special), TopHeight(other), 1e-4f);
    }
}

// A claimed tile still points to its old cell, so that pointer alone cannot decide whether the
// arrow follows. Leaving the stack has to end it.
TEST_F(SpecialTileTest, AClaimedSpecialTileInThePoolLeavesItsOldStackAlone) {
    StartLevel(Board(1, 1));
    HexTileBase& cell = Cell(0, 0);
    auto* special = dynamic_cast<SpecialTile*>(tiles->Stack(cell, {ButterflyColor, 1}).front());
    WaitArrow();
    TileUtility::LeaveBase(*special);  // claimed: out of the stack, its TileBase kept
    float before = ArrowHeight(*special);
    tiles->Stack(cell, {3, 3, 3});
    WaitArrow();
    // Exact equality is meant: the arrow must not start a move at all, however small.
    EXPECT_EQ(ArrowHeight(*special), before);
}

TEST_F(SpecialTileTest, ArrowsTurnWithTheCameraAndSubscribeOnceHoweverOftenReused) {
    StartLevel(Board(2, 1));
    auto& camera = Service<CameraController>();
    size_t before = camera.OnCameraRotate.Count();
    // MakeAs already initialises the tile once, so the Init below is the second one on the same
    // object. The count may rise by one in total, or each reuse would add another handler for the
    // camera event.
    auto* ball = tiles->MakeAs<ImmovableBallTile>(ImmovableBallColor);
    ball->Init(Grid().Locator(), ImmovableBallColor, nullptr);  // taken from the pool again
    EXPECT_EQ(camera.OnCameraRotate.Count(), before + 1);
    camera.OnCameraRotate.Raise(engine::Vec3(-1, 0, 0));
    EXPECT_TRUE(engine::Near(ball->Arrow()->transform().Forward(), {-1, 0, 0}));
    // A zero vector has no direction to face, so the arrow keeps its last one.
    camera.OnCameraRotate.Raise(engine::Vec3::Zero());  // no direction: the arrow stays
    EXPECT_TRUE(engine::Near(ball->Arrow()->transform().Forward(), {-1, 0, 0}));
}

TEST_F(SpecialTileTest, HeightsShowOnTheTileBodiesAndABallKeepsItsSize) {
    StartLevel(Board(1, 1));
    HexTile* tile = tiles->Make(0);
    // Height 4 fills one slot of the stack, which is the scale the butterfly heights below are
    // measured by as well.
    tile->SetHeight(4);
    engine::Vec3 body = tile->Renderer()->WorldBounds().Size();
    EXPECT_NEAR(body.y, HexTileManager::TileHeight, 1e-4f) << "one slot high at the default height";
    EXPECT_NEAR(body.x, 0.9f, 1e-4f) << "the height scales only the height";
    auto* ball = tiles->MakeAs<ImmovableBallTile>(ImmovableBallColor);
    float ballHeight = ball->GetHeight();
    // A ball ignores the new height, so doubling it leaves the old value in place.
    ball->SetHeight(2 * ballHeight);
    EXPECT_EQ(ball->GetHeight(), ballHeight);
    auto* butterfly = tiles->MakeAs<ButterflyTile>(ButterflyColor);
    butterfly->SetHeight(4);
    // Doubling 4 gives 8, and the body grows with it to two slots, so the drawn size agrees with
    // the stored number.
    butterfly->SetHeight(2 * butterfly->GetHeight());
    EXPECT_EQ(butterfly->GetHeight(), 8);
    float bodyHeight = butterfly->Renderer()->WorldBounds().Size().y;
    EXPECT_NEAR(bodyHeight, 2 * HexTileManager::TileHeight, 1e-4f) << "a double slot";
}

}  // namespace
