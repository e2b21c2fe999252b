// The first-launch tutorial through the real scene and the scripted pointer: the switch to the
// tutorial level, the two guided drops, the locks, the soft entrance of level 1 after it, a
// player who quits halfway, the tutorials switched off, and a tutorial level it cannot play.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/app/GameContent.h"
#include "game/app/GameManager.h"
#include "game/goals/TaskService.h"
#include "game/play/CameraController.h"
#include "game/play/HexTileBoardController.h"
#include "game/spawn/HexTileManager.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/RotateButton.h"
#include "game/ui/UIService.h"

namespace {

using namespace engine;
using namespace game;

// Tells the two levels apart: the tests expect this seed on the tutorial level and a different one
// on level 1.
constexpr int TutorialSeed = 7;  // the shipped tutorial level's

// Nothing here marks the tutorial as completed, so a plain StartGame acts as a first launch.
class FirstTutorialTest : public testing_support::TutorialFixture {
protected:
    GameManager& Manager() { return Service<GameManager>(); }
    int Seed() { return Service<HexTileManager>().Seed(); }
    // Waits for the action to begin and only then for its end. Waiting for the end alone would
    // succeed at once, before the drop has set anything going. A failed assertion leaves just this
    // helper, and the calling test runs on.
    void WaitForActionEnd() {
        auto& board = Service<HexTileBoardController>();
        ASSERT_TRUE(engine.RunUntil([&] { return board.IsPlaying(); }, 60));
        ASSERT_TRUE(engine.RunUntil([&] { return !board.IsPlaying(); }, 1200));
    }
    static Color CellColor(const HexTileBase& cell) {
        return cell.HexRenderer()->SharedMaterial()->color;
    }
    // The scene is loaded but has not started: its scene settings can still change.
    TutorialService& LoadSceneUnstarted() {
        // LoadNow runs no frame, so a caller can change the returned service before the scene
        // starts. Changes made after the first frames would come too late for the start.
        SceneManager::LoadNow(GameSceneName);
        return *CurrentScene().FindObjectOfType<TutorialService>();
    }
    // Level 1 has index 0. The pause is left to the callers, because it differs: level 1 counts as
    // playing even while the soft entrance holds it, and a direct start has no pause at all.
    void ExpectLevelOneRunning() {
        EXPECT_FALSE(Tutorials().IsOnTutorialLevel());
        EXPECT_EQ(Manager().LevelIndex(), 0);
        EXPECT_NE(Seed(), TutorialSeed);
        EXPECT_TRUE(Manager().IsPlaying());
        EXPECT_TRUE(Tutorials().RunningTutorialId().empty());
    }
};

TEST_F(FirstTutorialTest, AFirstLaunchGuidesTwoDropsThenEntersLevelOneSoftly) {
    StartGame();
    ASSERT_TRUE(WaitForDragPhase());
    EXPECT_TRUE(Tutorials().IsOnTutorialLevel());
    EXPECT_EQ(Seed(), TutorialSeed);
    EXPECT_EQ(Tutorials().RunningTutorialId(), TutorialService::Tuto1Id);
    EXPECT_FALSE(Service<TaskService>().taskCanvas->gameObject().ActiveSelf());
    EXPECT_TRUE(Cell(2, 4).IsPreviewing());
    EXPECT_EQ(Cell(2, 4).PreviewColors(), std::vector<int>({2, 2, 2}));
    EXPECT_EQ(Tutorials().tutorialText->GetText(), TutorialService::FirstDragText);
    const TutorialPhase& first = *Tutorials().CurrentPhase();
    // The path is in world positions, from the stack to drag to the cell that should take it.
    EXPECT_EQ(first.HandPath, (std::vector<Vec3>{Cell(2, 0).transform().Position(),
                                                 Cell(1, 3).transform().Position()}));
    ASSERT_EQ(Tutorials().Arrows().size(), 1u);
    // The arrow is placed in screen space and the cell in the world, so the cell is projected
    // before the two are compared.
    EXPECT_LT(Vec2::Distance(Vec2(Tutorials().Arrows()[0]->transform().Position()),
                             ScreenOf(Cell(1, 3).transform().Position())),
              1.0f)
        << "the arrow sits on the marked cell";

    engine.RunFrames(12);  // the tints take 0.1 s
    Color normal = Drag().tileBaseDefaultMaterial->color;
    Color target = CellColor(Cell(1, 3)), locked = CellColor(Cell(3, 1));
    // The marked cell takes a fixed colour, while a locked one keeps the default divided by
    // LockedCellDarkening. Alpha is left out of that division, so a locked cell gets darker but
    // not more transparent.
    EXPECT_NEAR(target.b, TutorialService::TargetCellColor.b, 1e-3);
    EXPECT_NEAR(locked.r, normal.r / TutorialService::LockedCellDarkening, 1e-3);
    EXPECT_NEAR(locked.a, normal.a, 1e-3);

    FollowHand();
    WaitForActionEnd();
    // The stack from cell (2, 0) has 7 tiles and the announced one has 3 of the same colour, which
    // makes the ten that clear the cell.
    EXPECT_EQ(Cell(1, 3).TileCount(), 0) << "the dropped stack and the announced one made ten";
    EXPECT_TRUE(Cell(2, 2).IsPreviewing()) << "the second announced stack";
    ASSERT_TRUE(WaitForDragPhase());
    EXPECT_EQ(Tutorials().tutorialText->GetText(), TutorialService::SecondDragText);
    FollowHand();
    // The action that ends the tutorial also ends the scene.
    ASSERT_TRUE(engine.RunUntil([] { return Completed(TutorialService::Tuto1Id); }, 1200));

    engine.RunFrames(2);  // the reload, and the new scene's start
    ExpectLevelOneRunning();
    EXPECT_TRUE(Manager().IsPaused()) << "the soft entrance holds the game for half a second";
    // The panel grows in during the entrance: it is still below half size here and at full size
    // once the half second is over.
    EXPECT_LT(Service<TaskService>().TaskPanel()->transform().LocalScale().x, 0.5f);
    EXPECT_FALSE(TutorialService::IsPlayingFirstTuto());
    engine.RunSeconds(0.55);
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_FLOAT_EQ(Service<TaskService>().TaskPanel()->transform().LocalScale().x, 1);

    // The next launch goes straight to level 1, without the soft entrance.
    SceneManager::Unload();
    // The run state is static and outlives the scene, so it is cleared to stand for a new process.
    // The stored completion stays, and that is what sends this launch to level 1.
    TutorialService::ForgetRunState();
    StartGame();
    engine.RunFrames(2);
    ExpectLevelOneRunning();
    EXPECT_FALSE(Manager().IsPaused());
}

TEST_F(FirstTutorialTest, WhileADragPhaseRunsOnlyTheGuidedStackMovesAndOnlyOntoTheMarkedCell) {
    StartGame();
    ASSERT_TRUE(WaitForDragPhase());
    engine.RunFrames(12);
    // The lock works in three places: other stacks lose their collider and cannot be grabbed,
    // other cells refuse a drop, and the rotate button is closed.
    EXPECT_FALSE(Cell(1, 0).TopTile()->tileCollider->Enabled()) << "a locked stack";
    EXPECT_FALSE(Cell(3, 1).IsPlaceable());
    EXPECT_TRUE(Cell(1, 3).IsPlaceable());

    EXPECT_FALSE(Service<CameraController>().rotateButton->CanRotate())
        << "the board keeps still under the hand's path";
    Press(OnStack(Cell(1, 0)));
    EXPECT_FALSE(Drag().IsDragging()) << "a locked stack cannot be grabbed";
    Release();

    Press(ScreenOf(Tutorials().CurrentPhase()->HandPath.front()));
    EXPECT_TRUE(Drag().IsDragging()) << "the hand points at the stack to drag";
    // The right stack is taken to the wrong cell, so only the check on the target can turn this
    // drop down.
    Slide(HoldOver(Cell(3, 1)));
    Hold(60);
    Release();
    engine.RunFrames(30);
    EXPECT_EQ(Cell(2, 0).TileCount(), 7) << "a drop on a locked cell flies back";
    // A refused drop is not counted as a move.
    EXPECT_EQ(Drag().MoveCount(), 0);
    EXPECT_EQ(Tutorials().tutorialText->GetText(), TutorialService::FirstDragText);
    EXPECT_TRUE(Tutorials().CurrentPhase()) << "the phase still waits for its drop";
}

TEST_F(FirstTutorialTest, APlayerWhoQuitsDuringTheTutorialLevelGetsItAgainAndNothingIsSaved) {
    StartGame();
    ASSERT_TRUE(WaitForDragPhase());
    FollowHand();
    WaitForActionEnd();
    engine.Quit();
    // One guided drop has already changed the board, so there is progress that quitting could have
    // stored. No saved level may exist.
    EXPECT_FALSE(CurrentPrefs().HasKey("SaveLevelData"));
    EXPECT_FALSE(Completed(TutorialService::Tuto1Id));

    TutorialService::ForgetRunState();  // the process ended
    StartGame();
    ASSERT_TRUE(WaitForDragPhase());
    EXPECT_TRUE(Tutorials().IsOnTutorialLevel());
    // Seven tiles means the stack is whole again, although it was dragged away before the quit.
    EXPECT_EQ(Cell(2, 0).TileCount(), 7) << "from its start";
    EXPECT_EQ(Tutorials().tutorialText->GetText(), TutorialService::FirstDragText);
}

TEST_F(FirstTutorialTest, ARetryOnTheTutorialLevelPlaysTheTutorialLevelAgain) {
    StartGame();
    ASSERT_TRUE(WaitForDragPhase());
    FollowHand();
    WaitForActionEnd();
    Service<UIService>().InGame()->RetryClicked();
    engine.RunFrames(2);
    ASSERT_TRUE(WaitForDragPhase());
    // The first drop is already done at this point. The retry has to stay on the tutorial level
    // and also go back to its first step, as the full stack and the first text show.
    EXPECT_TRUE(Tutorials().IsOnTutorialLevel());
    EXPECT_EQ(Seed(), TutorialSeed);
    EXPECT_EQ(Cell(2, 0).TileCount(), 7) << "from its start";
    EXPECT_EQ(Tutorials().tutorialText->GetText(), TutorialService::FirstDragText);
}

TEST_F(FirstTutorialTest, WithTheTutorialsDisabledLevelOneStartsDirectly) {
    // The switch is set between loading and the first frame, because the scene decides on its
    // tutorial as it starts.
    LoadSceneUnstarted().isTutorialsDisabled = true;
    engine.RunFrames(3);
    ExpectLevelOneRunning();
    EXPECT_FALSE(Manager().IsPaused()) << "no soft entrance either";
    EXPECT_FALSE(Tutorials().IsTutorialStarted());
}

// Nobody may be left on a tutorial that cannot be played: one message, and level 1.
TEST_F(FirstTutorialTest, ATutorialLevelItCannotPlayIsSkippedWithOneMessage) {
    struct Case {
        const char* why;
        // Runs on the loaded service before its first frame, so the fault is in place when the
        // tutorial is about to begin.
        std::function<void(TutorialService&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"the tutorial level did not read", [](TutorialService& t) { t.firstTuto.reset(); },
         "the tutorial level did not read"},
        {"no stack on the first guided cell",
         [](TutorialService& t) {
             // The tile list is reached through a pointer, so the cell is erased from a clone,
             // which then replaces the level as a whole. Cell (2, 0) is where the first hand path
             // starts.
             LevelData broken = t.firstTuto->Clone();
             std::erase_if(*broken.tileBases, [](const HexTileBaseData& d) {
                 return d.cellIndex == codebase::Vec3Int{2, 0, 0};
             });
             t.firstTuto = broken;
         },
         "no stack to drag on cell (2, 0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs a first launch again, as the one before it may have left tutorial state
        // behind.
        ForgetTutorials();
        // Capturing starts before the scene loads, so that a message written during loading or
        // start is caught too.
        testing::internal::CaptureStderr();
        c.breakIt(LoadSceneUnstarted());
        engine.RunFrames(4);
        // A further scene change would bring a new container. The same address 30 frames later
        // shows that the skip led to level 1 once and did not keep reloading.
        auto* container = &Container();
        engine.RunFrames(30);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(&Container(), container) << "the scene settled on a level";
        ExpectLevelOneRunning();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        size_t first = err.find("tutorial is skipped");
        EXPECT_NE(first, std::string::npos);
        // The search goes on one character past the first hit, so finding nothing means the
        // message was written a single time.
        EXPECT_EQ(err.find("tutorial is skipped", first + 1), std::string::npos) << "once";
        SceneManager::Unload();
    }
}

}  // namespace
