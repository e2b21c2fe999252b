/*
 * Checks the tile animations by stepping the tween clock by hand instead of running game frames.
 * Tiles are first moved between cells or taken off them by TileUtility, and the animation then
 * brings their transforms into line. Callbacks note the simulated time, which is compared with
 * start times and durations worked out by hand. Positions and rotations are sampled partway as
 * well as at the end, so the path is covered and not just the result.
 */
#include "game/play/TileAnimUtility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/board/TileUtility.h"
#include "support/MathExpect.h"
#include "tests/game/play/ActionFixture.h"

using namespace game;
using engine::Tweens;
using engine::Vec3;

namespace {

// The expected times are whole numbers of steps: 1/3 s is 200, 1/15 s is 40 and 0.03 s is 18. A
// callback can thus be at most about one step off.
constexpr double Step = 1.0 / 600.0;

class TileAnimUtilityTest : public play_testing::ActionFixture {
protected:
    // Advances the tweens by `seconds` in steps of 1/600 s; Recorder() callbacks note the time.
    void Advance(double seconds) {
        // The small margin absorbs rounding in the sum, so 0.5 s takes 300 steps and not 301.
        for (double t = 0; t < seconds - 1e-9; t += Step) {
            // Moved on before the update, so a callback notes the time at the end of the step in
            // which it fires.
            now += Step;
            Tweens::Update(Step, Step);
        }
    }
    std::function<void()> Recorder() {
        return [this] { calls.push_back(now); };
    }
    // Moves cell `from`'s tiles onto cell `to` as a transfer does (top tile first), returning
    // them in that order.
    std::vector<HexTile*> MoveStack(int from, int to) {
        // Copied in reverse before anything changes, since the source cell's own list does not
        // keep these tiles after the transfer.
        std::vector<HexTile*> tiles(Cell(from).HoldingTiles().rbegin(),
                                    Cell(from).HoldingTiles().rend());
        TileUtility::SetParent(tiles, &Cell(to).transform());
        TileUtility::TransferTiles(tiles, Cell(to));
        return tiles;
    }

    static testing::AssertionResult Upright(const HexTile& tile) {
        return engine::SameRotation(tile.transform().Rotation(), engine::Quat::Identity());
    }

    double now = 0;
    std::vector<double> calls;
};

// Three tiles start 1/15 s apart and hop for 1/3 s each, so the last lands at 0.1333 + 0.3333 =
// 0.4667 s. Without the middle tile the total stays the same and only its landing at 0.4 s is
// missing.
TEST_F(TileAnimUtilityTest, ATransferHopsTileAfterTileAndLandsEachUprightInItsPlace) {
    struct Case {
        bool middleHeld;
        std::vector<double> landings;
        const char* why;
    };
    const Case cases[] = {
        {true, {1 / 3.0, 0.4, 0.4666667}, "starts 0, 0.0667, 0.1333; hops of 0.3333"},
        {false, {1 / 3.0, 0.4666667}, "a tile the target does not hold leaves its slot empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        calls.clear();
        // The clock restarts together with the list of calls, because landings are measured from
        // the start of each transfer.
        now = 0;
        PlayRow({{0, 0, 0}, {1}, {}});
        std::vector<HexTile*> tiles = MoveStack(0, 1);
        if (!c.middleHeld) TileUtility::LeaveBase(*tiles[1]);
        engine::Sequence transfer = TileAnimUtility::PlayTransferTiles(tiles, Cell(1), Recorder());
        EXPECT_NEAR(Tweens::Duration(transfer), 0.4666667, 1e-6);
        Advance(0.5);
        ASSERT_EQ(calls.size(), c.landings.size());
        for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], c.landings[i], Step + 1e-6);
        // Includes the tile that was there before. With the middle one gone three tiles remain, so
        // the last belongs at index 2, not at 3: places follow the held list, not the order of the
        // hops.
        const auto& held = Cell(1).HoldingTiles();
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_TRUE(engine::Near(
                held[i]->transform().Position(),
                Cell(1).GetPlacePositionForIndex(static_cast<int>(i), held[i]->ColorIndex())));
            EXPECT_TRUE(Upright(*held[i]));
        }
        engine::SceneManager::Unload();
    }
}

TEST_F(TileAnimUtilityTest, AHopIsBuiltFromAxisMovesPeakingOneAboveTheHigherEnd) {
    struct Case {
        Vec3 target;
        // Positions after each quarter of the hop. Sideways movement is even, while height slows
        // toward the peak and speeds up after it: rising from 0 to 1 gives 0.75 at the first
        // quarter, and falling from 1 to -0.5 gives 1 - 1.5 x 0.25 = 0.625 at the third.
        std::vector<Vec3> atQuarters;
        const char* why;
    };
    const Case cases[] = {
        {{2, -0.5f, 0},
         {{0.5f, 0.75f, 0}, {1, 1, 0}, {1.5f, 0.625f, 0}, {2, -0.5f, 0}},
         "down: the peak is the start height + 1"},
        {{2, 0.5f, 4},
         {{0.5f, 1.125f, 1}, {1, 1.5f, 2}, {1.5f, 1.25f, 3}, {2, 0.5f, 4}},
         "up: the peak is the target height + 1"},
    };
    PlayRow({{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new object for each case, so that both hops start from the origin.
        engine::GameObject* obj = engine::CurrentScene().Create("Hopper");
        const float d = 1 / 3.0f;
        TileAnimUtility::PlayJump(*obj, c.target, d, 1);
        for (const Vec3& expected : c.atQuarters) {
            Tweens::Update(d / 4, d / 4);
            EXPECT_TRUE(engine::Near(obj->transform().Position(), expected));
        }
    }
}

TEST_F(TileAnimUtilityTest, ATransferTumblesLinearlyFromItsRotationTowardTheWayItTravels) {
    PlayRow({{0}, {}, {}});
    HexTile* tile = Cell(0).TopTile();
    engine::Quat start = engine::Quat::Euler(0, 30, 0);
    // A start other than upright makes the order of the product matter: start x tumble and tumble
    // x start differ here.
    tile->transform().SetRotation(start);
    Vec3 target = tile->transform().Position() + Vec3(2, 0, 0);
    // The backward direction is raised by 0.1 because exactly opposite vectors do not fix an axis
    // to turn about. This way it is a turn of about 174 degrees around z.
    engine::Quat tumble = engine::Quat::FromToRotation(Vec3(-1, 0.1f, 0), Vec3(1, 0, 0));
    engine::Sequence hop = TileAnimUtility::PlayTransferTile(*tile, target, Recorder());
    double half = Tweens::Duration(hop) / 2;
    EXPECT_NEAR(Tweens::Duration(hop), 1 / 3.0, 1e-6);
    Tweens::Update(half, half);
    EXPECT_TRUE(engine::SameRotation(tile->transform().Rotation(),
                                     engine::Quat::Slerp(start, start * tumble, 0.5f)))
        << "from R to R x F, halfway at half time";
    Tweens::Update(half, half);
    // The tumble ends near start x tumble, so an upright tile shows that the landing sets the
    // rotation itself.
    EXPECT_TRUE(Upright(*tile));
    EXPECT_TRUE(engine::Near(tile->transform().Position(), target));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TileAnimUtilityTest, AClaimOfTenSpinsOutOneTileEvery30msFor077s) {
    // Parentheses make ten tiles of color 0; braces would make two tiles, of colors 10 and 0.
    PlayRow({std::vector<int>(10, 0), {}});
    std::vector<HexTile*> tiles(Cell(0).HoldingTiles().rbegin(), Cell(0).HoldingTiles().rend());
    TileUtility::LeaveBase(tiles);
    engine::Sequence claim = TileAnimUtility::PlayDisappear(tiles, Recorder());
    // The tenth tile starts at 9 x 0.03 = 0.27 s, which leaves 0.5 s for its own spin.
    EXPECT_NEAR(Tweens::Duration(claim), 0.77, 1e-6);
    // Just past the last start at 0.27 s, so all ten callbacks have come while the animation is
    // still running.
    Advance(0.3);
    ASSERT_EQ(calls.size(), 10u);
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_NEAR(calls[i], 0.03 * static_cast<double>(i), Step + 1e-6);
    EXPECT_LT(tiles[0]->transform().LocalScale().x, 1.0f) << "the first one shrinks already";
    EXPECT_TRUE(Tweens::IsPlaying(claim));
    // Completes the 0.77 s, with two spare steps against rounding.
    Advance(0.47 + 2 * Step);
    EXPECT_FALSE(Tweens::IsActive(claim));
    for (HexTile* tile : tiles) {
        EXPECT_FALSE(tile->gameObject().ActiveSelf()) << "back in the pool";
        EXPECT_TRUE(engine::Near(tile->transform().Position(), Vec3::Zero()));
        EXPECT_TRUE(Upright(*tile));
    }
}

TEST_F(TileAnimUtilityTest, RigsReturnToTheTemplatePoseAndARigAlreadyThereIsLeftAlone) {
    PlayRow({{0, 0}});
    const HexTile& original = *Manager().hexTileTemplate;
    auto restOf = [&](size_t i) -> const engine::Transform& {
        return original.JellyTile()->jellyRigs[i]->transform();
    };
    auto rig = [&](HexTile& tile, size_t i) -> engine::Transform& {
        return tile.JellyTile()->jellyRigs[i]->transform();
    };
    // Tile 0: rig 0 moved away, rig 1 in place but turned. Tile 1 untouched.
    HexTile& moved = *Cell(0).HoldingTiles()[0];
    HexTile& resting = *Cell(0).HoldingTiles()[1];
    rig(moved, 0).SetLocalPosition(restOf(0).LocalPosition() + Vec3{0.2f, -0.1f, 0.3f});
    // Only the rotation is changed here, so skipping a rig because its position already matches
    // would leave it turned.
    rig(moved, 1).SetLocalRotation(engine::Quat::Euler({0, 30, 10}));
    for (HexTile* tile : {&moved, &resting})
        TileAnimUtility::ReturnJellyRigsToOriginal(*tile, original, 0.2f);

    Advance(0.1);
    // Halfway through the 0.2 s neither rig may be back yet, which rules out a jump to the end
    // pose.
    EXPECT_FALSE(engine::Near(rig(moved, 0).LocalPosition(), restOf(0).LocalPosition()));
    EXPECT_FALSE(engine::SameRotation(rig(moved, 1).LocalRotation(), restOf(1).LocalRotation()));
    Advance(0.15);
    for (HexTile* tile : {&moved, &resting})
        for (size_t i = 0; i < 2; ++i) {
            // Exact equality, not nearness: the rigs must end on the template's own values,
            // leaving no small error to build up over repeated moves.
            EXPECT_EQ(rig(*tile, i).LocalPosition(), restOf(i).LocalPosition()) << i;
            EXPECT_EQ(rig(*tile, i).LocalRotation(), restOf(i).LocalRotation()) << i;
        }
}

}  // namespace
