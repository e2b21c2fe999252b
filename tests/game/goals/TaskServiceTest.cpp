/*
 * Checks how claims of tiles count toward a level's tasks, how the icons follow, and when that
 * wins the level. A claim lowers the remaining count at once; when its claim animation completes,
 * an effect flies to the icon, and the displayed count drops on arrival. The tests mostly raise
 * the board's events by hand in that order: claim, landing, end of the action. Colours from 0 up
 * are tile colours, while -1 is the task for any colour, -2 butterflies and -3 balls. Tests that
 * loop over cases unload the scene after each one, so the next Play starts afresh.
 */
#include "game/goals/TaskService.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "codebase/pool/Pool.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/board/Butterfly.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/level/ColorCodes.h"
#include "game/level/LevelService.h"
#include "game/play/HexTileBoardController.h"
#include "support/GameFixture.h"
#include "support/MathExpect.h"

using namespace engine;
using namespace game;

namespace game {
// The board controller raises its flag only inside a player action. These tests stand in for
// the action (they raise its events themselves), so they set the flag themselves too.
bool HexTileBoardController::*BoardPlayingFlag();
// Access checks do not apply to the names in an explicit instantiation, so the member pointer can
// be passed as a template argument there whatever its access. Instantiating the struct also
// defines the friend function declared above, which returns that pointer.
template <bool HexTileBoardController::*Flag>
struct BoardPlayingFlagAccess {
    friend bool HexTileBoardController::*BoardPlayingFlag() { return Flag; }
};
// Keep this the sole instantiation: a second one would define BoardPlayingFlag again.
template struct BoardPlayingFlagAccess<&HexTileBoardController::_isPlaying>;
}  // namespace game

namespace {

using Counts = std::map<int, int>;

// A row of `cells` cells with a stack of two tiles on each of the first `filled`.
LevelData RowLevel(int cells, int filled, std::vector<LevelTaskData> tasks) {
    LevelData level;
    level.sizeX = static_cast<float>(cells);
    level.sizeY = 1;
    level.manuelTiles = true;
    level.customSeed = true;
    // A fixed seed makes every run of a test play the same level.
    level.seed = 5;
    *level.tasks = std::move(tasks);
    for (int x = 0; x < cells; ++x)
        level.tileBases->push_back(
            HexTileBaseData({x, 0, 0}, x < filled ? std::vector<int>{3, 4} : std::vector<int>{}));
    return level;
}

class TaskServiceTest : public testing_support::GameFixture {
protected:
    // The pending level must be set before the game starts, and the handlers are added afterwards
    // because they belong to the manager of the game just started. wins and fails are not reset
    // here, so a test that calls Play in a loop and checks them has to clear them itself.
    void Play(const LevelData& level) {
        LevelService::PendingLevel = level;
        StartGame();
        Service<GameManager>().onGameWon.Add([this] { ++wins; });
        Service<GameManager>().onGameFail.Add([this] { ++fails; });
    }
    TaskService& Tasks() { return Service<TaskService>(); }
    HexTileBoardController& Board() { return Service<HexTileBoardController>(); }
    HexTileBase& Cell(int index) { return *Service<GridService>().TileBaseList().at(index); }
    // The call binds tighter than .*, so this fetches the member pointer first and then applies it
    // to the board.
    void SetBoardPlaying(bool playing) { Board().*BoardPlayingFlag() = playing; }

    // Stands for the moment tiles are claimed, which settles the task they count toward. It has to
    // come before the matching Land.
    void Claim(int color, int count) { Board().OnClaim.Raise(color, count); }
    // Stands for the end of the claim animation, which sends the effect from the given cell to the
    // icon. The remaining counts do not change here.
    void Land(int color, int count, int cell = 0) {
        Board().OnClaimAnimComplete.Raise(&Cell(cell), color, count);
    }
    void EndAction() { Board().OnPlayerActionEnded.Raise(); }
    // Longer than every flight to an icon (a butterfly's 1.2 s).
    void LetEffectsLand() { engine.RunSeconds(1.3); }

    int wins = 0, fails = 0;
};

// One level set-up: stacks overwrite the cells of an empty row, listed goes into the level, and
// expected is in the order the tasks must take.
struct SetUpCase {
    const char* why;
    bool autoTask;
    std::vector<HexTileBaseData> stacks;
    std::vector<LevelTaskData> listed;
    std::vector<LevelTaskData> expected;
};

TEST_F(TaskServiceTest, SetsUpTheListedOrTheAutomaticTasksWithAnIconEach) {
    // With autoTask on, the listed tasks are dropped: {2, 10} gives way to 100 tiles of any
    // colour. Special tasks follow, with a target that counts cells rather than tiles: the cells
    // {-2, 1} and {-2, -2, 1} hold three butterflies but give a target of 2.
    const SetUpCase cases[] = {
        {"listed tasks as listed", false, {}, {{2, 10}, {-1, 20}}, {{2, 10}, {-1, 20}}},
        {"automatic: one hundred tiles of any colour", true, {}, {{2, 10}}, {{-1, 100}}},
        {"automatic with butterflies: a cell counts once however many it holds",
         true,
         {HexTileBaseData({0, 0, 0}, {-2, 1}), HexTileBaseData({1, 0, 0}, {-2, -2, 1}),
          HexTileBaseData({2, 0, 0}, {1})},
         {},
         {{-1, 100}, {-2, 2}}},
        {"automatic with both special tiles: butterflies before balls",
         true,
         {HexTileBaseData({0, 0, 0}, {-3, 1}), HexTileBaseData({1, 0, 0}, {-2, 1})},
         {},
         {{-1, 100}, {-2, 1}, {-3, 1}}},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.why);
        LevelData level = RowLevel(4, 0, c.listed);
        level.autoTask = c.autoTask;
        // RowLevel adds the cells in order of x, so a stack's x is also its index in the list.
        for (const HexTileBaseData& stack : c.stacks)
            level.tileBases->at(stack.cellIndex.x) = stack;
        Play(level);

        EXPECT_EQ(Tasks().Tasks(), c.expected);
        // The maps are keyed by colour and lose the order of the tasks, which the comparison of
        // the lists above covers.
        Counts expectedCounts;
        for (const LevelTaskData& task : c.expected)
            expectedCounts[task.colorIndex] = task.targetCount;
        EXPECT_EQ(Tasks().RemainingColorDictionary(), expectedCounts);
        EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary(), expectedCounts);
        EXPECT_EQ(Tasks().taskDisplayHolder->ChildCount(), static_cast<int>(c.expected.size()));
        for (const LevelTaskData& task : c.expected) {
            TaskDisplay* icon = Tasks().GetTaskDisplay(task.colorIndex);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->remainingText->GetText(), std::to_string(task.targetCount));
            EXPECT_FALSE(icon->check->ActiveSelf());
        }
        // No case has a task for colour 0, so the lookup must give null rather than some other
        // icon.
        EXPECT_EQ(Tasks().GetTaskDisplay(0), nullptr);
        SceneManager::Unload();
    }
}

TEST_F(TaskServiceTest, IconsShowThePaletteColourAndSymbolOrTheSpecialTasksSprite) {
    Play(RowLevel(4, 0, {{5, 10}, {-1, 20}, {-2, 1}, {-3, 1}}));
    const ColorPaletteData& palette = Service<HexTileManager>().ColorPalette();
    TaskDisplay& colour = *Tasks().GetTaskDisplay(5);
    EXPECT_EQ(colour.image->GetColor(), palette.GetMaterial(5)->color);
    EXPECT_EQ(colour.Symbol(), palette.SymbolOf(5));
    EXPECT_EQ(colour.symbolImage->Sprite(), SymbolSpriteName(palette.SymbolOf(5)));
    EXPECT_EQ(Tasks().GetTaskDisplay(-1)->image->Sprite(), Tasks().colorlessTaskSprite);
    EXPECT_EQ(Tasks().GetTaskDisplay(-2)->image->Sprite(), Tasks().butterflyTaskSprite);
    EXPECT_EQ(Tasks().GetTaskDisplay(-3)->image->Sprite(), Tasks().immovableBallTaskSprite);
    EXPECT_FALSE(Tasks().GetTaskDisplay(-3)->symbolImage->gameObject().ActiveSelf());

    // One row in the top bar, left to right in list order, centred.
    float previousX = -1;
    // Follows the order of the level's list, so each icon must lie to the right of the one before.
    // After the loop previousX holds the rightmost position.
    for (int color : {5, -1, -2, -3}) {
        Vec2 screen =
            Tasks().GetTaskDisplay(color)->GetComponent<RectTransform>()->ScreenPosition();
        EXPECT_GT(screen.y, Screen::Height() * 0.8f) << color;
        EXPECT_GT(screen.x, previousX) << color;
        previousX = screen.x;
    }
    float left = Tasks().GetTaskDisplay(5)->GetComponent<RectTransform>()->ScreenPosition().x;
    // The row is centred when its two ends lie equally far from the screen's edges, so their x
    // positions add up to the width: 200 and 800 on a screen 1000 wide.
    EXPECT_NEAR(left + previousX, static_cast<float>(Screen::Width()), 1.0f);
}

TEST_F(TaskServiceTest, AClaimLowersTheCountAtOnceAndTheIconOnlyWhenItsTrailLands) {
    Play(RowLevel(4, 0, {{2, 10}, {1, 5}}));
    Claim(2, 4);
    EXPECT_EQ(Tasks().RemainingColorDictionary(), (Counts{{1, 5}, {2, 6}}));
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary(), (Counts{{1, 5}, {2, 10}}));

    // Cell 1 rather than the default 0, so a trail that ignored the cell would start in the wrong
    // place.
    Land(2, 4, 1);
    const auto& trail = Service<ParticleService>().LastStarTrail();
    EXPECT_TRUE(Near(trail.startPoint, Cell(1).transform().Position(), 1e-5f));
    EXPECT_TRUE(Near(trail.endPoint,
                     Tasks().TaskWorldPoint(*Tasks().GetTaskDisplay(2), trail.startPoint), 1e-5f));
    // Samples 0.1 s before the trail's end and then 0.05 s after it, which pins the drop from 10
    // to 6 to the landing.
    engine.RunSeconds(TaskService::StarTrailDuration - 0.1);
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(2), 10) << "still in the air";
    EXPECT_EQ(Tasks().GetTaskDisplay(2)->remainingText->GetText(), "10");
    engine.RunSeconds(0.15);
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(2), 6);
    EXPECT_EQ(Tasks().GetTaskDisplay(2)->remainingText->GetText(), "6");
}

// One sequence of claims with the counts it must leave, both in the totals and on the icons.
struct CountingCase {
    const char* why;
    std::vector<LevelTaskData> tasks;
    std::vector<std::pair<int, int>> claims;  // (colour, count), each landing before the next
    Counts expected;
};

TEST_F(TaskServiceTest, ClaimsCountTowardTheirColourThenTowardAnyColour) {
    // A claim goes whole to one task, chosen by what is open when it is made. Claiming 12 against
    // a target of 5 leaves -7 and passes nothing on, while 5 and then 3 finish the colour first,
    // so the 3 lowers any colour from 20 to 17. With neither an open colour task nor an any-colour
    // task, the claim changes nothing.
    const CountingCase cases[] = {
        {"an overflow stays with its colour", {{0, 5}, {-1, 20}}, {{0, 12}}, {{0, -7}, {-1, 20}}},
        {"a done colour counts toward any colour",
         {{0, 5}, {-1, 20}},
         {{0, 5}, {0, 3}},
         {{0, 0}, {-1, 17}}},
        {"any colour counts every colour", {{-1, 20}}, {{0, 4}, {6, 3}, {2, 10}}, {{-1, 3}}},
        {"a claim without an open task is ignored", {{0, 5}}, {{2, 4}}, {{0, 5}}},
        {"a second butterfly counts toward any colour",
         {{-2, 1}, {-1, 10}},
         {{-2, 1}, {-2, 1}},
         {{-2, 0}, {-1, 9}}},
        {"balls count toward their own task", {{-3, 2}, {-1, 10}}, {{-3, 1}}, {{-3, 1}, {-1, 10}}},
    };
    for (const CountingCase& c : cases) {
        SCOPED_TRACE(c.why);
        Play(RowLevel(4, 0, c.tasks));
        // Each effect lands before the next claim, so the displayed counts have caught up by the
        // time they are compared.
        for (auto [color, count] : c.claims) {
            Claim(color, count);
            Land(color, count);
            LetEffectsLand();
        }
        EXPECT_EQ(Tasks().RemainingColorDictionary(), c.expected);
        EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary(), c.expected);
        SceneManager::Unload();
    }
}

TEST_F(TaskServiceTest, ADoneColoursTrailFliesToTheAnyColourIconInItsOwnColour) {
    Play(RowLevel(4, 0, {{0, 5}, {-1, 20}}));
    Claim(0, 5);
    Land(0, 5);
    LetEffectsLand();
    // Colour 0 is done by now, so this claim counts toward any colour. Its trail must change
    // target but keep the colour of the tiles claimed.
    Claim(0, 3);
    Land(0, 3);
    const auto& trail = Service<ParticleService>().LastStarTrail();
    EXPECT_EQ(trail.color, Service<HexTileManager>().ColorPalette().GetMaterial(0)->color);
    EXPECT_TRUE(Near(trail.endPoint,
                     Tasks().TaskWorldPoint(*Tasks().GetTaskDisplay(-1), trail.startPoint), 1e-5f));
}

TEST_F(TaskServiceTest, EffectsStillInTheAirLandOnTheTasksTheirClaimsCountedToward) {
    Play(RowLevel(4, 0, {{-2, 1}, {-1, 3}}));
    Claim(-2, 1);  // the butterfly task's last one
    Claim(-2, 1);  // so this one counts toward any colour
    // The choice made at the claim must be remembered until the landing. Choosing by the displayed
    // count here would send both butterflies to the -2 icon, which still shows 1, and leave -1 and
    // 3 instead of 0 and 2.
    Land(-2, 1, 0);
    Land(-2, 1, 1);  // before the first butterfly has reached its icon
    LetEffectsLand();
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary(), (Counts{{-2, 0}, {-1, 2}}));
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary(), Tasks().RemainingColorDictionary());
}

TEST_F(TaskServiceTest, AButterflyRisesFromItsCellAndFliesToItsIcon) {
    Play(RowLevel(4, 0, {{-2, 1}, {0, 5}}));
    Claim(-2, 1);
    Land(-2, 1, 2);
    EXPECT_TRUE(Tasks().butterflyParticle->IsPlaying());
    // The butterfly that flies is a pooled copy of the template, so the pool is where to find it.
    // The same pointer is read again after the landing, when the object is hidden.
    auto flying = codebase::Pool::GetPooledItems(Tasks().butterflyTemplate);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_TRUE(flying[0]->gameObject().ActiveSelf());
    // The flight takes 1.2 s: this stops at 1.1 s, and the next step goes on to 1.3 s.
    engine.RunSeconds(1.1);
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(-2), 1) << "still flying";
    engine.RunSeconds(0.2);
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(-2), 0);
    EXPECT_FALSE(flying[0]->gameObject().ActiveSelf()) << "hidden once it arrives";
    EXPECT_TRUE(Tasks().GetTaskDisplay(-2)->check->ActiveSelf());
}

TEST_F(TaskServiceTest, ABallsClaimLandsAtOnceItHasFlownAlready) {
    Play(RowLevel(4, 0, {{-3, 2}}));
    Claim(-3, 1);
    Land(-3, 1);
    // No frame has run since the landing, so the displayed count must drop inside the event
    // itself.
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(-3), 1);
}

// A revealed ball or butterfly rises off the board toward the player, onto the plane where
// the flights meet the interface, and ends its jump on the icon as the screen shows it, in
// front of every cell of the board.
TEST_F(TaskServiceTest, BallsAndButterfliesFlyOffTheBoardOntoTheirIcons) {
    struct FlightCase {
        int color;
        const char* why;
    };
    const FlightCase cases[] = {{ImmovableBallColor, "a ball"}, {ButterflyColor, "a butterfly"}};
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The second task stays open, so the landing does not win the level in the middle of the
        // checks.
        LevelData level = RowLevel(4, 0, {{c.color, 1}, {0, 5}});
        level.tileBases->at(2).tileColors = {c.color};
        Play(level);
        Camera& camera = *Camera::Main();
        // The z of a screen point is the distance in front of the camera, so a smaller value is
        // nearer to the player.
        auto depth = [&](Vec3 p) { return camera.WorldToScreenPoint(p).z; };
        float nearestCell = INFINITY;
        for (HexTileBase* cell : Service<GridService>().TileBaseList())
            nearestCell = std::min(nearestCell, depth(cell->transform().Position()));
        // A ball flies as its own tile, which is looked up before the claim takes it off the cell.
        // A butterfly's tile is replaced below by the pooled object that flies for it.
        GameObject* flyer = &Cell(2).TopTile()->gameObject();
        Board().TryClaimBottomSpecialTiles(&Cell(2));
        if (c.color == ButterflyColor) {
            auto butterflies = codebase::Pool::GetPooledItems(Tasks().butterflyTemplate);
            ASSERT_EQ(butterflies.size(), 1u);
            flyer = &butterflies[0]->gameObject();
        }
        const Vec3 start = flyer->transform().Position();

        // Frames of 1/60 s: the first leg takes 12, the jump 60.
        engine.RunFrames(9);
        // Nine of the first leg's 12 frames have run. Moving straight toward the camera lowers z
        // but leaves x and y on the screen alone, which is why start is projected as well.
        const Vec3 rising = camera.WorldToScreenPoint(flyer->transform().Position());
        const Vec3 startSeen = camera.WorldToScreenPoint(start);
        EXPECT_LT(rising.z, nearestCell) << "off the board, in front of it";
        EXPECT_NEAR(rising.x, startSeen.x, 1) << "rising where the cell is on the screen";
        EXPECT_NEAR(rising.y, startSeen.y, 1);

        engine.RunFrames(62);  // one frame before the end, a few pixels from the icon
        const Vec3 arriving = camera.WorldToScreenPoint(flyer->transform().Position());
        const Vec2 icon =
            Tasks().GetTaskDisplay(c.color)->GetComponent<RectTransform>()->ScreenPosition();
        EXPECT_NEAR(arriving.x, icon.x, 20);
        EXPECT_NEAR(arriving.y, icon.y, 20);
        EXPECT_LT(arriving.z, nearestCell) << "on the interface, not behind the board";
        EXPECT_NEAR(flyer->transform().LocalScale().x, 0.5f, 0.02f) << "shrunk toward half";
        // 9 + 62 + 2 = 73 frames, one past the 72 of the whole flight.
        engine.RunFrames(2);
        EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(c.color), 0);
        SceneManager::Unload();
    }
}

TEST_F(TaskServiceTest, SendObjectToTaskLiftsOntoTheCanvasThenJumpsOntoTheIcon) {
    Play(RowLevel(4, 0, {{-3, 1}, {0, 5}}));
    // The flight is worked out from the main camera, so one is made if the scene has none.
    if (!Camera::Main()) {
        auto* camera = CurrentScene().Create("TestCamera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->transform().SetPosition({1.5f, 9, -7});
        camera->transform().LookAt({1.5f, 0, 0});
    }
    Camera& camera = *Camera::Main();
    TaskDisplay& icon = *Tasks().GetTaskDisplay(-3);
    GameObject* ball = CurrentScene().Create("Ball");
    Vec3 start{1, 0.5f, 0.25f};
    ball->transform().SetPosition(start);
    TweenHandle flight = Tasks().SendObjectToTask(*ball, start, icon);
    // The lift of 0.2 s and the jump of 1 s together.
    EXPECT_NEAR(Tweens::Duration(flight), 1.2, 1e-6);

    // Frames of 1/60 s: the lift takes 12, the jump 60.
    engine.RunFrames(11);
    const Vec3 eye = camera.transform().Position();
    // The point that lies CanvasDepthShare of the way from the eye to the start. All points on
    // that line project to the same pixel, so the lift shows as no movement across the screen.
    const Vec3 lifted = eye + (start - eye) * TaskService::CanvasDepthShare;
    const Vec3 rising = camera.WorldToScreenPoint(ball->transform().Position());
    EXPECT_NEAR(rising.x, camera.WorldToScreenPoint(start).x, 0.5f) << "on the ray through start";
    EXPECT_NEAR(rising.y, camera.WorldToScreenPoint(start).y, 0.5f);

    // 11 + 31 = 42 frames: the 12 of the lift and 30 of the jump's 60.
    engine.RunFrames(31);  // half way through the linear jump: the top of the arch
    const Vec3 halfWay = ball->transform().Position();
    // Another 33 frames make 75, past the 72 of the flight, so the ball is at rest and its
    // position is the true end.
    engine.RunSeconds(0.55);
    const Vec3 end = ball->transform().Position();
    // Across the board the jump is linear, so half time is the midpoint. The height also gets the
    // arch, which peaks at 1: going from 2 to 6 it would be 2 + 3 + 1 = 6.
    EXPECT_NEAR(halfWay.x, (lifted.x + end.x) / 2, 0.05f);
    // The jump's height rides on an out-quadratic rise: 0.75 of the way up at half time.
    EXPECT_NEAR(halfWay.y, lifted.y + (end.y - lifted.y) * 0.75f + 1, 0.05f);
    const Vec3 onScreen = camera.WorldToScreenPoint(end);
    const Vec2 iconScreen = icon.GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(onScreen.x, iconScreen.x, 0.5f);
    EXPECT_NEAR(onScreen.y, iconScreen.y, 0.5f);
    EXPECT_NEAR(onScreen.z, camera.WorldToScreenPoint(lifted).z, 1e-3f) << "at the canvas's depth";
    EXPECT_TRUE(Near(ball->transform().LocalScale(), Vec3::One() * 0.5f, 1e-5f));
}

TEST_F(TaskServiceTest, TheWinComesWhenTheLastIconCountsDownAndTheBoardIsIdle) {
    Play(RowLevel(4, 0, {{0, 10}, {1, 5}}));
    Claim(1, 5);
    Land(1, 5);
    LetEffectsLand();
    Claim(0, 10);
    // Play stops as soon as the counts reach zero, well before the win is declared.
    EXPECT_FALSE(Service<GameManager>().IsPlaying()) << "every task is done in the counts";
    EndAction();
    EXPECT_EQ(wins, 0) << "the icon still shows 10";
    // No further end of action is raised before the win: the landing of the last trail runs the
    // test again by itself.
    Land(0, 10);
    engine.RunSeconds(0.3);
    EXPECT_EQ(wins, 0);
    engine.RunSeconds(0.3);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Tasks().IsWin());
    EXPECT_EQ(Service<GameManager>().LevelIndex(), 1);
    // The tasks are still done and the board still idle, so this would win again if the first win
    // were not remembered.
    EndAction();
    EXPECT_EQ(wins, 1) << "declared once";
}

TEST_F(TaskServiceTest, AClaimThatCompletesTheTasksBeatsAnOutOfSpaceFailInTheSameAction) {
    for (bool lastClaim : {false, true}) {
        SCOPED_TRACE(lastClaim ? "the action claims the last tiles" : "no claim in the action");
        // The fixture keeps both counters from one Play to the next.
        wins = fails = 0;
        Play(RowLevel(3, 3, {{0, 10}}));  // every cell holds a stack: the board is full
        if (lastClaim) Claim(0, 10);
        EndAction();
        // The counts decide here, not the icons: the claim's trail has not even started, yet the
        // finished tasks already hold back the fail.
        EXPECT_EQ(fails, lastClaim ? 0 : 1);
        if (lastClaim) {
            Land(0, 10);
            LetEffectsLand();
        }
        EXPECT_EQ(wins, lastClaim ? 1 : 0);
        SceneManager::Unload();
    }
}

TEST_F(TaskServiceTest, TapToSkipIsOfferedWhenTheTasksAreDoneWhileTheBoardResolves) {
    Play(RowLevel(4, 0, {{0, 10}}));
    // While the flag is up the win waits, even with all counts and icons at zero.
    SetBoardPlaying(true);
    Claim(0, 10);
    Land(0, 10);
    LetEffectsLand();
    EXPECT_TRUE(Service<UIService>().IsTapToSkipOpen());
    EXPECT_EQ(wins, 0);
    // Lowered before the action ends, because the test for a win run by that event needs an idle
    // board.
    SetBoardPlaying(false);
    EndAction();
    EXPECT_EQ(wins, 1);
}

TEST_F(TaskServiceTest, TurningTasksOffHidesTheBarAndStopsCountingAndTesting) {
    Play(RowLevel(4, 0, {{0, 10}}));
    Claim(0, 4);
    Land(0, 4);
    // The trail for the first 4 tiles is in the air at this point, so its landing must be dropped
    // too.
    Tasks().TurnOffTasks();
    EXPECT_FALSE(Tasks().taskCanvas->gameObject().ActiveSelf());
    // If this still counted, the remaining 6 would fall to 0 and the end of the action could win.
    Claim(0, 6);
    LetEffectsLand();
    EndAction();
    EXPECT_EQ(Tasks().RemainingColorDictionary().at(0), 6);
    EXPECT_EQ(Tasks().DisplayingRemainingColorDictionary().at(0), 10) << "the trail in the air too";
    EXPECT_EQ(wins, 0);
}

}  // namespace
