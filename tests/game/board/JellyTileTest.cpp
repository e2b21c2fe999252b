/*
 * Checks the soft bodies inside the tiles: which rig colliders ignore each other, what ghosting
 * switches off, and how a simulated rig moves. Two kinds of ignoring are kept apart, a lasting one
 * among the rigs of one tile and a switchable one across a whole stack. The last test runs the
 * physics for real and needs no stack.
 */
#include "game/board/JellyTile.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/board/TileBaseExtensions.h"
#include "support/MathExpect.h"
#include "tests/game/board/BoardTestSupport.h"

using namespace game;

namespace {

class JellyTileTest : public board_testing::BoardFixture {
protected:
    board_testing::SmallBoard board{templates, {1, 1, 1}, {{0, 0, 0}}};
};

TEST_F(JellyTileTest, RigCollidersIgnoreTheirOwnTileAndTheStackSwitchesReachEveryPair) {
    std::vector<HexTile*> stack = tiles.Stack(board.At(0, 0), {1, 2, 3});
    // Picks a rig collider by tile, counted from the bottom, and by its index within that tile.
    auto rig = [&](int tile, int i) {
        return stack[static_cast<size_t>(tile)]->jellyTile->rigColliders[static_cast<size_t>(i)];
    };
    EXPECT_TRUE(engine::Physics::IsIgnoring(rig(0, 0), rig(0, 1))) << "from creation on";
    EXPECT_FALSE(engine::Physics::IsIgnoring(rig(0, 0), rig(2, 1)));
    // Pairs from different tiles are checked, neighbours as well as the two ends of the stack,
    // because the switch has to reach more than adjacent tiles.
    TileBaseExtensions::SetJellyCollidableWithItself(board.At(0, 0), false);
    EXPECT_TRUE(engine::Physics::IsIgnoring(rig(0, 0), rig(2, 1)));
    EXPECT_TRUE(engine::Physics::IsIgnoring(rig(1, 1), rig(2, 0)));
    TileBaseExtensions::SetJellyCollidableWithItself(board.At(0, 0), true);
    EXPECT_FALSE(engine::Physics::IsIgnoring(rig(0, 1), rig(1, 0)));
    // Switching the stack back on must not undo the ignoring set up at creation, or the rigs of
    // one tile would start pushing each other apart.
    EXPECT_TRUE(engine::Physics::IsIgnoring(rig(0, 0), rig(0, 1))) << "within one tile it stays";

    TileBaseExtensions::SetGhost(board.At(0, 0), true);
    EXPECT_FALSE(rig(1, 0)->Enabled());
    EXPECT_TRUE(stack[1]->tileCollider->Enabled()) << "a ghost can still be pressed";
    TileBaseExtensions::SetGhost(board.At(0, 0), false);
    EXPECT_TRUE(rig(1, 0)->Enabled());
    TileUtility::SetJellyRigMass(*stack[2], 1 / 3.0f);
    for (engine::Rigidbody* body : stack[2]->jellyTile->jellyRigs)
        EXPECT_FLOAT_EQ(body->Mass(), 1 / 3.0f);
}

// A tall stack costs its tiles, not their pairs: the switch leaves no entry per pair behind.
TEST_F(JellyTileTest, ATallStackIgnoresItselfWithoutAnEntryPerPair) {
    // 300 tiles form 300 * 299 / 2 = 44850 pairs of tiles, so storing an entry for each pair would
    // grow with the square of the height.
    std::vector<HexTile*> stack = tiles.Stack(board.At(0, 0), std::vector<int>(300, 1));
    TileBaseExtensions::SetJellyCollidableWithItself(board.At(0, 0), false);
    const auto& bottom = stack.front()->jellyTile->rigColliders;
    const auto& top = stack.back()->jellyTile->rigColliders;
    EXPECT_TRUE(engine::Physics::IsIgnoring(bottom[0], top[1]));
    // A tile with n rig colliders needs at most n - 1 entries per collider, one for each sibling.
    // Reaching n would mean that another tile's rig had been stored.
    for (HexTile* tile : stack)
        for (engine::Collider* rig : tile->jellyTile->rigColliders)
            ASSERT_LT(rig->IgnoredPairCount(), bottom.size()) << "only its own tile's rigs";
    TileBaseExtensions::SetJellyCollidableWithItself(board.At(0, 0), true);
    EXPECT_FALSE(engine::Physics::IsIgnoring(bottom[0], top[1]));
}

TEST_F(JellyTileTest, ASimulatedRigWobblesWhenItsTileMovesAndSettlesBackAtRest) {
    HexTile* tile = tiles.Make(1);
    // A kinematic body is not moved by forces, so the rigs are released before the simulation can
    // make them wobble.
    for (engine::Rigidbody* body : tile->jellyTile->jellyRigs) body->SetKinematic(false);
    engine::Transform& top = tile->jellyTile->jellyRigs[1]->transform();
    for (int frame = 0; frame < 20; ++frame) {
        // The tile is moved by its transform in steps of 0.05, up to 0.95 in the last frame. The
        // rig follows only through the simulation, and its local position shows the difference.
        tile->transform().SetPosition({0.05f * static_cast<float>(frame), 0, 0});
        engine::Physics::Simulate(1 / 60.0f);
    }
    EXPECT_GT(top.LocalPosition().Length(), 0.001f) << "the body lags or leads its tile";
    // 180 steps of 1/60 s give the rig three seconds with its tile at rest to swing back.
    for (int frame = 0; frame < 180; ++frame) engine::Physics::Simulate(1 / 60.0f);
    EXPECT_TRUE(engine::Near(top.LocalPosition(), engine::Vec3::Zero(), 1e-3f)) << "and settles";
}

}  // namespace
