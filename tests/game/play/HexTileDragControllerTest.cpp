/*
 * Plays scripted finger gestures on a one-row level and checks what the drag controller does with
 * the grabbed stack. A press grabs, a slide carries the stack over a cell, and the release either
 * places it there or sends it home. Listeners write the start, end and placed events into one log,
 * so that their order can be compared as well as their number. Record() has to run after the scene
 * has started and before the press, since it subscribes to the running scene's controller. The
 * last fixture repeats a drop with soft bodies off, a mode it sets before its scene starts.
 */
#include "game/play/HexTileDragController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Sdk.h"
#include "game/app/GameManager.h"
#include "game/app/RCHelper.h"
#include "game/board/HexTile.h"
#include "game/play/PlayFixture.h"
#include "game/spawn/HexTileManager.h"

using namespace engine;
using namespace game;

namespace {

// Color index of the tile that pins its stack. It is listed first in the row data, so it takes
// index 0, beneath the tile of color 3.
constexpr int Ball = -3;

class HexTileDragControllerTest : public testing_support::PlayFixture {
protected:
    // A row: a two-tile stack at x = 1, a one-tile stack at x = 4, a pinned stack at x = 6.
    void SetUp() override { Play(RowLevel({{}, {0, 1}, {}, {}, {2}, {}, {Ball, 3}, {}})); }
    // Starts a fresh scene for one case of a table. Record() comes last because the listeners must
    // sit on the new scene's controller; a case then logs each event once, however many cases ran
    // before it.
    void Restart() {
        SetUp();
        log.clear();
        Record();
    }

    HexTileBase& Stack() { return Cell(1); }
    void Record() {
        Drag().OnDragStart.Add([this] { log.push_back("start"); });
        Drag().OnDragEnd.Add([this] {
            log.push_back("end");
            moveCountAtEnd = Drag().MoveCount();
        });
        // The cells, the move count and the frame are captured inside the callback, because by the
        // time Release() returns the rest of the frame has run and could have changed them.
        Drag().OnPlaced.Add([this](std::vector<HexTileBase*> cells) {
            log.push_back("placed");
            placed = cells;
            moveCountAtPlaced = Drag().MoveCount();
            placedFrame = Time::FrameCount();
            // An event without cells leaves an empty list here instead of reading cells[0].
            tilesAtPlaced = cells.empty() ? std::vector<HexTile*>{} : cells[0]->HoldingTiles();
        });
    }
    // Every tile of the cell stands at its place, is the cell's child and collides again.
    static void ExpectSettledOn(const HexTileBase& cell) {
        const auto& tiles = cell.HoldingTiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            Vec3 place = cell.GetPlacePositionForIndex(int(i), tiles[i]->ColorIndex());
            EXPECT_LT(Vec3::Distance(tiles[i]->transform().Position(), place), 1e-4f);
            EXPECT_EQ(tiles[i]->transform().Parent(), &cell.transform());
            EXPECT_EQ(tiles[i]->TileBase(), &cell);
            for (Collider* rig : tiles[i]->JellyTile()->rigColliders) EXPECT_TRUE(rig->Enabled());
            // A carried two-tile stack has its body mass cut to 1/3, so a mass of 1 shows that the
            // drag's change was undone.
            for (Rigidbody* body : tiles[i]->JellyTile()->jellyRigs) EXPECT_EQ(body->Mass(), 1);
            EXPECT_FALSE(tiles[i]->Renderer()->Outline());
        }
    }

    std::vector<std::string> log;
    std::vector<HexTileBase*> placed;
    std::vector<HexTile*> tilesAtPlaced;
    // -1 means the event was not raised, which a real count of 0 could not tell apart.
    int moveCountAtEnd = -1, moveCountAtPlaced = -1;
    int64_t placedFrame = -1;
};

TEST_F(HexTileDragControllerTest, ADropOnAFreeCellMovesTheStackCountsAMoveAndThenPlacesIt) {
    Record();
    HexTileBase& target = FreeCell();
    // A copy, not a reference: the drop empties the source cell, and the list is compared with the
    // target's tiles afterwards.
    const std::vector<HexTile*> tiles = Stack().HoldingTiles();
    const int movesBefore = Drag().MoveCount();

    Press(OnStack(Stack()));
    EXPECT_TRUE(Drag().IsDragging());
    EXPECT_FALSE(Physics::AutoSimulation()) << "the drag steps the physics itself";
    EXPECT_EQ(tiles[0]->transform().Parent(), &Drag().Transporter().transform());
    EXPECT_FLOAT_EQ(tiles[0]->JellyTile()->jellyRigs[0]->Mass(), 1.0f / 3);
    Slide(HoldOver(target));
    // 60 frames are one second, enough for the carrier to catch up with the finger before the cell
    // below it is read.
    Hold(60);
    ASSERT_EQ(Drag().PlaceableBase(), &target) << "the cell under the carried stack";
    EXPECT_TRUE(target.targetImage->ActiveSelf());
    const Color green(0, 1, 0, 1);
    // Read through the renderer, so this is the material the target shows now. The default
    // material is checked separately below, since tinting it would color the other cells that
    // share it.
    const Color shown = target.HexRenderer()->SharedMaterial()->color;
    EXPECT_NEAR(shown.r, 0, 1e-3f);
    EXPECT_NEAR(shown.g, 1, 1e-3f);
    EXPECT_NEAR(shown.b, 0, 1e-3f);
    EXPECT_NE(Drag().tileBaseDefaultMaterial->color, green) << "only the target's own copy";
    EXPECT_EQ(Stack().HoldingTiles(), tiles) << "the tiles stay members of their cell meanwhile";

    // Release() runs exactly one frame, so the frame it runs has the current number plus one.
    // Taken after the release, the number would already be that of the frame under test.
    const int64_t releaseFrame = Time::FrameCount() + 1;
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "placed"}));
    EXPECT_EQ(moveCountAtEnd, movesBefore) << "the move counts when the tiles have settled";
    EXPECT_EQ(moveCountAtPlaced, movesBefore + 1) << "listeners see the new count";
    EXPECT_EQ(placedFrame, releaseFrame) << "on the first tween update after the release";
    EXPECT_EQ(placed, (std::vector<HexTileBase*>{&target}));
    EXPECT_EQ(tilesAtPlaced, tiles) << "in stack order";
    EXPECT_TRUE(Stack().IsEmpty());
    EXPECT_FALSE(Drag().IsDragging());
    EXPECT_EQ(Drag().PlaceableBase(), nullptr);
    EXPECT_FALSE(target.targetImage->ActiveSelf());
    EXPECT_TRUE(Physics::AutoSimulation());
    // The highlight does not vanish at once: about 0.12 s pass before the shared default material
    // is back. The check compares pointers, so a copy with the same color would fail it.
    Hold(7);
    EXPECT_EQ(target.HexRenderer()->SharedMaterial(), Drag().tileBaseDefaultMaterial)
        << "the cell's normal look comes back";
}

TEST_F(HexTileDragControllerTest, EveryDropCountsOneMove) {
    Record();
    HexTileBase& first = FreeCell();
    DragStack(Stack(), first);
    ASSERT_EQ(placed, (std::vector<HexTileBase*>{&first}));
    // A player action may follow the drop; the next grab waits for input to come back.
    ASSERT_TRUE(engine.RunUntil([&] { return Input().IsInputsOn(); }, 600));
    HexTileBase& second = FreeCell({&first});
    DragStack(first, second);
    // Each placed event overwrites the list, so this holds the second drop's cell only if that
    // drop raised its own event.
    EXPECT_EQ(placed, (std::vector<HexTileBase*>{&second}));
    EXPECT_EQ(Drag().MoveCount(), 2);
}

TEST_F(HexTileDragControllerTest, AReleaseOverNoAcceptableCellFliesTheStackHome) {
    enum class Over { Source, Occupied, Previewing, Closed, OffBoard };
    // One way for a release to find no target. In each case the same events, the same tiles and an
    // unchanged move count are expected.
    struct ReturnCase {
        Over over;
        int holdFrames;  // over the release point before letting go
        const char* why;
    };
    const ReturnCase cases[] = {
        {Over::Source, 0, "a tap: the cell below is the source, which still holds the tiles"},
        {Over::Occupied, 60, "a cell with a stack"},
        {Over::Previewing, 60, "a cell an announced stack reserves"},
        {Over::Closed, 60, "a cell the tutorial keeps closed"},
        {Over::OffBoard, 60, "off the board"},
    };
    // Gives the screen point to let go at, and for Previewing and Closed also changes the board:
    // the free cell it picks is reserved or closed first. It therefore needs the fresh scene of
    // Restart(), or cells barred by earlier cases would add up.
    auto releasePoint = [this](Over over) {
        switch (over) {
            case Over::Source:
                return OnStack(Stack());
            case Over::Occupied:
                return HoldOver(Cell(4));
            case Over::Previewing: {
                HexTileBase& cell = FreeCell();
                cell.OpenNextPreview({0}, Color::White());
                return HoldOver(cell);
            }
            case Over::Closed: {
                HexTileBase& cell = FreeCell();
                cell.SetPlaceable(false);
                return HoldOver(cell);
            }
            case Over::OffBoard:
                break;
        }
        return Vec2(540, 1800);
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.why);
        Restart();
        const std::vector<HexTile*> tiles = Stack().HoldingTiles();
        // Called before the press, so that the cell is already barred when the drag begins.
        Vec2 releaseAt = releasePoint(c.over);
        Press(OnStack(Stack()));
        // With 0 hold frames the finger does not slide at all, and Release() lets go at the point
        // where Press() put it.
        if (c.holdFrames > 0) {
            Slide(releaseAt);
            Hold(c.holdFrames);
        }
        EXPECT_EQ(Drag().PlaceableBase(), nullptr);
        Release();
        // No "placed" entry: the drag ends, but nobody is told of a new position.
        EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
        EXPECT_EQ(Stack().HoldingTiles(), tiles);
        for (Collider* rig : tiles[0]->JellyTile()->rigColliders)
            EXPECT_FALSE(rig->Enabled()) << "ghosts while they fly home";
        // The flight takes 12 frames at 60 a second; the 13th keeps rounding at the boundary from
        // leaving it unfinished.
        Hold(13);  // 0.2 s
        ExpectSettledOn(Stack());
        EXPECT_EQ(Drag().MoveCount(), 0);
    }
}

TEST_F(HexTileDragControllerTest, AStackGrabbedWhileFlyingHomeSnapsHomeFirst) {
    Press(OnStack(Stack()));
    Slide(HoldOver(Cell(4)));
    Hold(60);
    Release();
    Hold(4);  // a third of the way home
    const HexTile* top = Stack().TopTile();
    // Makes sure the stack is still in flight. Were it home already, the check in the listener
    // would pass without proving anything.
    ASSERT_GT(Vec3::Distance(top->transform().Position(),
                             Stack().GetPlacePositionForIndex(1, top->ColorIndex())),
              0.05f);
    // Stays false if the start event is not raised; the listener sets it to true and each failed
    // check then pulls it back to false.
    bool settledAtGrab = false;
    // The check has to run inside the event, because after Press() returns the first drag update
    // of that frame has already had its turn at the tiles.
    Drag().OnDragStart.Add([&] {
        settledAtGrab = true;
        const auto& tiles = Stack().HoldingTiles();
        for (size_t i = 0; i < tiles.size(); ++i) {
            Vec3 place = Stack().GetPlacePositionForIndex(int(i), tiles[i]->ColorIndex());
            settledAtGrab &= Vec3::Distance(tiles[i]->transform().Position(), place) < 1e-4f;
            settledAtGrab &= tiles[i]->JellyTile()->rigColliders[0]->Enabled();
        }
    });
    // The press aims where the top tile is now, on its way home.
    Press(OnTile(*top));
    EXPECT_TRUE(Drag().IsDragging());
    EXPECT_TRUE(settledAtGrab);
}

TEST_F(HexTileDragControllerTest, APressOnAPinnedStackShowsTheBallToastAndGrabsNothing) {
    Record();
    HexTileBase& pinned = Cell(6);
    const std::vector<HexTile*> tiles = pinned.HoldingTiles();
    // Kept to compare exactly, without a tolerance: the tile above the ball must not move even
    // slightly.
    const Vec3 topAt = tiles[1]->transform().Position();
    Press(OnStack(pinned));
    EXPECT_FALSE(Drag().IsDragging());
    auto message = Service<codebase::ToastService>().LastMessage();
    // Fatal, because the lines below dereference the optional message.
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "Stacks on the holder having black ball can not be moved!");
    EXPECT_FLOAT_EQ(message->openTime, 0.1f);
    EXPECT_FLOAT_EQ(message->showTime, 4);
    Slide(HoldOver(FreeCell()));
    Release();
    EXPECT_TRUE(log.empty()) << "the drag and release of that press are ignored";
    EXPECT_EQ(pinned.HoldingTiles(), tiles);
    EXPECT_EQ(tiles[1]->transform().Position(), topAt);
    EXPECT_TRUE(Physics::AutoSimulation());
}

TEST_F(HexTileDragControllerTest, InThePressFrameTheClickComesBeforeTheFirstDragUpdate) {
    std::vector<std::pair<std::string, int64_t>> seen;
    Input().OnTileBaseClicked.Add([&](HexTileBase*, Vec3) {
        seen.push_back({"click", Time::FrameCount()});
    });
    Input().OnTileBaseDrag.Add([&](HexTileBase*, Vec3) {
        seen.push_back({"drag", Time::FrameCount()});
    });
    Press(OnStack(Stack()));
    // Exactly two entries in the single frame of the press: one click and one drag. A second drag
    // would mean that more than one update ran.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "click");
    EXPECT_EQ(seen[1].first, "drag");
    EXPECT_EQ(seen[0].second, seen[1].second);
}

TEST_F(HexTileDragControllerTest, APressWhileThePausedGameListensGrabsNothing) {
    Record();
    int clicks = 0;
    Input().OnTileBaseClicked.Add([&](HexTileBase*, Vec3) { ++clicks; });
    Service<GameManager>().Pause();
    Input().SetInputsOn(true);  // as the crush booster does to take its target
    Press(OnStack(Stack()));
    // The click did go out, so it is the drag controller that turned the grab down while paused,
    // not the input switch.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Drag().IsDragging());
    Release();
    EXPECT_TRUE(log.empty());
}

TEST_F(HexTileDragControllerTest, ACancelledGrabLeavesTheStackOnItsCellAndRaisesNothing) {
    Record();
    Press(OnStack(Stack()));
    Slide(HoldOver(FreeCell()));
    Hold(30);
    // A target must exist at this point, or finding it null after the cancel would show nothing.
    ASSERT_NE(Drag().PlaceableBase(), nullptr);
    Drag().CancelDrag();
    EXPECT_FALSE(Drag().IsDragging());
    EXPECT_EQ(Drag().PlaceableBase(), nullptr);
    EXPECT_TRUE(Physics::AutoSimulation());
    EXPECT_EQ(Stack().TopTile()->transform().Parent(), &Stack().transform());
    // The finger is still down when the drag is cancelled. Its later release must add neither
    // "end" nor "placed" and must not count a move.
    Release();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_EQ(Drag().MoveCount(), 0);
}

// Remote values with the tile manager's soft-body switch set.
class JellySwitch final : public RemoteConfigSource {
public:
    explicit JellySwitch(int mode) : _mode(mode) {}
    std::optional<std::string> GetString(const std::string&) override { return std::nullopt; }
    std::optional<int> GetInt(const std::string& key) override {
        // Any other key gets no value, so the soft-body switch is the one setting these tests
        // change.
        return key == "_jellyModeEnabled" ? std::optional(_mode) : std::nullopt;
    }
    std::optional<float> GetFloat(const std::string&) override { return std::nullopt; }

private:
    int _mode;
};

class RigidDragTest : public HexTileDragControllerTest {
protected:
    void SetUp() override {
        // Set before the scene starts, so that the scene comes up with soft bodies already off.
        UseJellyMode(0);
        HexTileDragControllerTest::SetUp();
    }
    // The switch is class-wide: a scene with it back on leaves it as the other tests expect.
    void TearDown() override {
        UseJellyMode(1);
        // Names the parent's SetUp, because this class's own would switch the mode back to 0
        // before starting the scene.
        HexTileDragControllerTest::SetUp();
        Sdk::SetRemoteConfig(nullptr);
        RCHelper::Reset();
    }
    static void UseJellyMode(int mode) {
        // The SDK takes ownership of the source. RCHelper is reset after the source is replaced,
        // the same order as in TearDown.
        Sdk::SetRemoteConfig(std::make_unique<JellySwitch>(mode));
        RCHelper::Reset();
    }
};

TEST_F(RigidDragTest, WithoutSoftBodiesTheCarrierGlidesUpToTheDragPlaneAndTheDropIsTheSame) {
    ASSERT_EQ(HexTileManager::JellyModeEnabled(), 0);
    Record();
    HexTileBase& target = FreeCell();
    Press(OnStack(Stack()));
    Slide(HoldOver(target));
    Hold(60);
    const Vec3 carried = Drag().Transporter().Position();
    EXPECT_NEAR(carried.y, DragAltitude, 1e-3f) << "the glide takes the finger's own height";
    // Exactly zero, with no tolerance: in this mode the carrier rests without a leftover velocity
    // after a second of holding still.
    EXPECT_EQ(Drag().Transporter().Velocity(), Vec3::Zero());
    EXPECT_EQ(Drag().PlaceableBase(), &target);
    Release();
    EXPECT_EQ(placed, (std::vector<HexTileBase*>{&target}));
    // Checked straight after the release with no frames in between, so a drop settles within the
    // release frame, unlike the flight home.
    ExpectSettledOn(target);
}

}  // namespace
