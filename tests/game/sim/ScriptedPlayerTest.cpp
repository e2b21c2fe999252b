/*
 * Drives a player that makes moves by pressing and releasing on screen, and checks what it
 * refuses, when it returns and what it reports. CheckMove answers from the state of the board and
 * the game alone, CanPress asks whether the finger can reach a stack, and Play needs both before
 * it drops. Play then runs frames until the action or the level has ended, and the events gathered
 * on the way are handed out once. The last two tests tell a stack that stays hidden behind another
 * from one that is covered only for a moment.
 */
#include "game/sim/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/GameManager.h"
#include "game/play/FlatForward.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/PlayFixture.h"
#include "game/spawn/HexTileManager.h"

using namespace game;

namespace {

constexpr int Ball = -3;

class ScriptedPlayerTest : public testing_support::PlayFixture {
protected:
    // A two-tile stack at x = 0, a pinned stack at x = 2, a one-tile stack at x = 4.
    void SetUp() override { Play(RowLevel({{1, 1}, {}, {Ball, 0}, {}, {2}, {}, {}})); }

    static ReplayMove Move(int fromX, int toX) { return {{fromX, 0, 0}, {toX, 0, 0}}; }
    // The preview's place differs with the level's seed, so the tests look it up and do not fix a
    // number.
    int PreviewX() {
        for (HexTileBase* cell : Service<GridService>().TileBaseList())
            if (cell->IsPreviewing()) return cell->Cell()->Index().x;
        ADD_FAILURE() << "no preview at the start";
        return -1;
    }
    // Placeability is not looked at here, so a cell the test has made unplaceable must be passed
    // in besides.
    int FreeX(std::vector<int> besides = {}) {
        for (HexTileBase* cell : Service<GridService>().TileBaseList()) {
            int x = cell->Cell()->Index().x;
            if (cell->IsEmpty() && !cell->IsPreviewing() &&
                std::find(besides.begin(), besides.end(), x) == besides.end())
                return x;
        }
        ADD_FAILURE() << "no free cell";
        return -1;
    }
};

TEST_F(ScriptedPlayerTest, AMoveIsCheckedAgainstTheBoardAsItStands) {
    ScriptedPlayer player;
    const int unplaceable = FreeX();
    Cell(unplaceable).SetPlaceable(false);
    struct Case {
        ReplayMove move;
        const char* expected;  // a piece of the reason, empty for a legal move
    };
    // Each refused move breaks one rule and is otherwise fine, so the reason found is the one
    // meant. The sources are tried with a good target and the targets with the movable stack at x
    // = 0.
    const Case cases[] = {
        {Move(9, FreeX({unplaceable})), "no board cell at (9, 0)"},
        {Move(0, 9), "no board cell at (9, 0)"},
        {Move(1, FreeX({unplaceable})), "no stack on (1, 0)"},
        {Move(2, FreeX({unplaceable})), "pinned by a ball"},
        {Move(0, 4), "(4, 0) holds a stack"},
        {Move(0, PreviewX()), "reserved by a preview"},
        {Move(0, unplaceable), "not placeable"},
        {Move(0, FreeX({unplaceable})), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string reason = player.CheckMove(c.move);
        // Every text contains the empty string, so a search would accept any reason for the legal
        // move; it needs an exact comparison.
        if (*c.expected == 0)
            EXPECT_EQ(reason, "");
        else
            EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
    }
    // Comes after the table, since a paused game refuses the legal move as well.
    Service<GameManager>().Pause();
    EXPECT_EQ(player.CheckMove(Move(0, FreeX({unplaceable}))),
              "the game is paused (a pop-up is open)");
}

TEST_F(ScriptedPlayerTest, ADropGoesThroughTheFingerAndReturnsTheFrameItsActionEnds) {
    ScriptedPlayer player;
    int64_t endedFrame = -1;
    auto& board = Service<HexTileBoardController>();
    // The handler writes to a local of this test, so nothing may raise the event once the test has
    // returned.
    board.OnPlayerActionEnded.Add([&] { endedFrame = engine::Time::FrameCount(); });
    // A copy, because the drop empties the cell. Comparing it with the target's tiles shows that
    // the same tiles arrived in the same order.
    const std::vector<HexTile*> tiles = Cell(0).HoldingTiles();
    const int target = FreeX();

    EXPECT_EQ(player.Play(Move(0, target)), "");

    EXPECT_TRUE(Cell(0).IsEmpty());
    EXPECT_EQ(Cell(target).HoldingTiles(), tiles);
    EXPECT_EQ(player.MoveCount(), 1);
    EXPECT_FALSE(board.IsPlaying());
    EXPECT_TRUE(Input().IsInputsOn());
    EXPECT_EQ(engine::Time::FrameCount(), endedFrame) << "no frame is run past the action's end";
    const std::vector<std::string> events = player.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "OnPlayerActionStarted");
    EXPECT_EQ(events.back(), "OnPlayerActionEnded");
    // Taking the events also clears them, so a caller that needs them twice has to keep the first
    // result.
    EXPECT_TRUE(player.TakeEvents().empty()) << "taken once";
    EXPECT_EQ(player.GetOutcome(), Outcome::Running);
}

TEST_F(ScriptedPlayerTest, AClaimOfTheLastTaskWaitsForTheWin) {
    LevelData level = RowLevel({{0, 0, 0, 0, 0}, {}, {0, 0, 0, 0, 0}, {}, {}});
    // The task needs exactly the 5 + 5 tiles this one drop brings together, so the first claim
    // already wins.
    level.tasks->front() = {0, 10};
    Play(level);
    ScriptedPlayer player;
    const int besideBoth = Cell(1).IsPreviewing() ? 3 : 1;  // the five at x = 2 join either

    EXPECT_EQ(player.Play(Move(0, besideBoth)), "");

    EXPECT_EQ(player.GetOutcome(), Outcome::Won);
    const std::vector<std::string> events = player.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "OnClaim 0 10"), events.end());
    EXPECT_EQ(events.back(), "onGameWon");
    EXPECT_EQ(player.CheckMove(Move(besideBoth, 4)), "the level is over");
}

// A tall stack between two short ones in a line across the rows: the short one behind it, as the
// camera looks, cannot be pressed and is not dropped; the one in front can.
TEST_F(ScriptedPlayerTest, AStackHiddenBehindATallerOneCannotBePressed) {
    LevelData level = RowLevel({});
    // Replaces the row's layout with two columns and five rows. The three stacks stand in column 0
    // on rows 0, 2 and 4, and column 1 is left empty to give free cells.
    level.sizeX = 2;
    level.sizeY = 5;
    *level.tileBases = {HexTileBaseData({0, 0, 0}, {0}),
                        HexTileBaseData({1, 0, 0}, {}),
                        HexTileBaseData({0, 0, 2}, std::vector<int>(20, 1)),
                        HexTileBaseData({1, 0, 2}, {}),
                        HexTileBaseData({0, 0, 4}, {0}),
                        HexTileBaseData({1, 0, 4}, {})};
    Play(level);
    ScriptedPlayer player;
    HexTileBase& tall = Cell(0, 2);
    // The camera's direction laid flat on the board. A positive product with the offset from the
    // tall stack means the cell lies farther from the camera, so the test holds whichever way the
    // camera faces.
    const engine::Vec3 away = FlatForward(engine::Camera::Main()->transform());
    const bool lowRowBehind =
        engine::Vec3::Dot(Cell(0, 0).transform().Position() - tall.transform().Position(), away) >
        0;
    HexTileBase& behind = lowRowBehind ? Cell(0, 0) : Cell(0, 4);
    HexTileBase& before = lowRowBehind ? Cell(0, 4) : Cell(0, 0);

    EXPECT_TRUE(player.CanPress(tall));
    EXPECT_TRUE(player.CanPress(before));
    EXPECT_FALSE(player.CanPress(behind));
    const ReplayMove fromBehind{behind.Cell()->Index(), FreeCell().Cell()->Index()};
    EXPECT_EQ(player.CheckMove(fromBehind), "") << "legal on the board, out of the finger's reach";
    // The refused play must leave everything as it was: no move counted and the tile still on its
    // stack.
    EXPECT_NE(player.Play(fromBehind).find("hidden"), std::string::npos);
    EXPECT_EQ(player.MoveCount(), 0);
    EXPECT_EQ(behind.TileCount(), 1);
}

// A loose tile flying across the finger's line to a stack hides it for a moment: the stack
// still counts as pressable, and the press waits for the flight to pass.
TEST_F(ScriptedPlayerTest, AStackHiddenByAFlightIsPressedOnceTheFlightHasPassed) {
    ScriptedPlayer player;
    HexTileBase& stack = Cell(4);
    const engine::Vec3 eye = engine::Camera::Main()->transform().Position();
    const engine::Vec3 top = stack.TopTile()->transform().Position();
    HexTile* flyer = Service<HexTileManager>().SpawnTile(1);
    // Halfway between the camera and the top tile, enlarged three times, so the flyer covers the
    // line the finger would use until its tween has lifted it away.
    const engine::Vec3 between = engine::Vec3::Lerp(eye, top, 0.5f);
    flyer->transform().SetPosition(between);
    flyer->transform().SetLocalScale(engine::Vec3::One() * 3);
    engine::DOMove(flyer->transform(), between + engine::Vec3{0, 20, 0}, 0.5f);
    // Starts below any possible time, so the last check also fails if no press happens at all.
    double pressedAt = -1;
    Input().OnTileBaseClicked.Add(
        [&](HexTileBase*, engine::Vec3) { pressedAt = engine::Time::Now(); });
    const double start = engine::Time::Now();

    // Asked while the flyer is still in the way: loose tiles do not count against a stack, though
    // standing stacks do.
    EXPECT_TRUE(player.CanPress(stack));
    EXPECT_EQ(player.Play(Move(4, FreeX())), "");

    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_GT(pressedAt, start + 0.05) << "the press waited for the flight";
}

}  // namespace
