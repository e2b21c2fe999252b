// The rotation tutorial and the rotate button through the real scene and the pointer: the
// tutorial opens once on its level, holds the game and points at the button; the button turns
// the board, and takes presses only while the board is free.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameManager.h"
#include "game/level/LevelService.h"
#include "game/play/CameraController.h"
#include "game/play/HexTileBoardController.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/ui/RotateButton.h"
#include "game/ui/SettingsService.h"

namespace {

using namespace engine;
using namespace game;

class RotateTutorialTest : public testing_support::TutorialFixture {
protected:
    // The first tutorial is marked as done, so the game opens on the level of the counter and not
    // on the tutorial level.
    RotateTutorialTest() { TutorialService::SetTutorialCompleted(TutorialService::Tuto1Id); }

    // The counter starts at zero, so 2 stands for level 3. It has to be stored before StartGame,
    // and the three frames give the tutorial time to open.
    void StartAtCounter(int counter) {
        CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", counter);
        StartGame();
        engine.RunFrames(3);
    }
    GameManager& Manager() { return Service<GameManager>(); }
    RotateButton& Button() { return *Service<CameraController>().rotateButton; }
    // The middle of the button on the screen.
    Vec2 OnButton() {
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the button.
        auto corners = Button().button->GetComponent<RectTransform>()->WorldCorners();
        return Vec2((corners[0] + corners[2]) * 0.5f);
    }
    void Tap(Vec2 screen) {
        Press(screen);
        Release();
    }
};

TEST_F(RotateTutorialTest, OpensOnlyOnTheLevelNumberedRotateIntroLevel) {
    // Level 3 is tested along with its neighbours on both sides, so opening one level early or
    // late would show.
    const struct {
        int counter;
        bool opens;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.counter);
        // This also forgets the first tutorial, so that one has to be marked as done again before
        // the game starts.
        ForgetTutorials();
        TutorialService::SetTutorialCompleted(TutorialService::Tuto1Id);
        StartAtCounter(c.counter);
        EXPECT_EQ(Tutorials().RotateIntroLevel(), 3);
        EXPECT_EQ(Tutorials().IsWaitingForRotate(), c.opens);
        EXPECT_EQ(Manager().IsPaused(), c.opens);
        SceneManager::Unload();
    }
}

TEST_F(RotateTutorialTest, PressingTheRotateButtonEndsItTurnsTheBoardAndResumesOnce) {
    StartAtCounter(2);
    ASSERT_TRUE(Tutorials().IsWaitingForRotate());
    EXPECT_EQ(Tutorials().RunningTutorialId(), TutorialService::TutoRotateId);
    EXPECT_EQ(Tutorials().rotateTutoText->GetText(), "Tap to turn the board!");
    EXPECT_TRUE(Tutorials().rotateTutoText->gameObject().ActiveSelf());
    ASSERT_EQ(Tutorials().Arrows().size(), 1u);
    const Transform& arrow = Tutorials().Arrows()[0]->transform();
    EXPECT_LT(Vec2::Distance(Vec2(arrow.Position()),
                             Vec2(Tutorials().rotateButtonArrowPoint->transform().Position())),
              1.0f);
    // Half a turn may be reported as 180 or -180 degrees, and both are the same rotation.
    EXPECT_NEAR(std::fabs(arrow.LocalEulerAngles().z), 180, 0.1f);
    EXPECT_TRUE(Button().CanRotate()) << "the tutorial's own pause leaves the button free";
    EXPECT_FALSE(Input().IsInputsOn()) << "the board waits";

    Quat before = Service<CameraController>().cameraPivot->Rotation();
    Tap(OnButton());
    EXPECT_TRUE(Service<CameraController>().IsRotating());
    EXPECT_TRUE(Completed(TutorialService::TutoRotateId));
    EXPECT_FALSE(Tutorials().IsWaitingForRotate());
    // Pauses are counted requests. The tutorial has to give its own back as the turn takes one,
    // which leaves 1. With 2, the game would stay paused after the turn.
    EXPECT_EQ(Manager().PauseRequestCount(), 1) << "the half-turn's own pause only";
    engine.RunSeconds(CameraController::RotateSeconds + 0.1);
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_EQ(Manager().PauseRequestCount(), 0);
    EXPECT_TRUE(Input().IsInputsOn());
    // The dot product of two rotations is the cosine of half the angle between them, so a turn of
    // 180 degrees gives cos 90 = 0. The sign carries no meaning.
    EXPECT_NEAR(std::fabs(Quat::Dot(before, Service<CameraController>().cameraPivot->Rotation())),
                0, 1e-3)
        << "half a turn";

    // The stored completion outlives the scene, so the same level now starts without the tutorial
    // and without its pause.
    SceneManager::Unload();
    StartAtCounter(2);
    EXPECT_FALSE(Tutorials().IsWaitingForRotate()) << "never again";
    EXPECT_FALSE(Manager().IsPaused());
}

TEST_F(RotateTutorialTest, TheRotateButtonTakesPressesOnlyWhileTheBoardIsFree) {
    // Without this the rotation tutorial could open and hold the game, and the button would not be
    // tested on a free board.
    TutorialService::SetTutorialCompleted(TutorialService::TutoRotateId);
    Play(RowLevel({{0, 0, 1}, {}, {}, {}, {2}}));
    engine.RunFrames(5);
    EXPECT_TRUE(Button().CanRotate()) << "idle";

    Press(OnStack(Cell(0)));
    Slide(HoldOver(FreeCell()));
    EXPECT_FALSE(Button().CanRotate()) << "a stack in the hand";
    Hold(60);
    Release();
    ASSERT_TRUE(engine.RunUntil([&] { return Service<HexTileBoardController>().IsPlaying(); }, 30));
    // One more frame lets the button take up the new state of the board. The same goes for the
    // single frames below.
    engine.RunFrame();
    EXPECT_FALSE(Button().CanRotate()) << "a player action";
    EXPECT_FALSE(Button().button->Interactable());
    ASSERT_TRUE(engine.RunUntil([&] { return !Service<HexTileBoardController>().IsPlaying(); }));
    engine.RunFrame();
    EXPECT_TRUE(Button().CanRotate());

    Service<SettingsService>().Open();
    engine.RunFrame();
    EXPECT_FALSE(Button().CanRotate()) << "the settings pop-up";
    Quat before = Service<CameraController>().cameraPivot->Rotation();
    // The tap lands on the middle of the button, so only its closed state can keep the board
    // still. The rotation is compared exactly, as not even a first step of a turn may happen.
    Tap(OnButton());
    EXPECT_FALSE(Service<CameraController>().IsRotating()) << "a press on a closed button";
    EXPECT_EQ(Service<CameraController>().cameraPivot->Rotation(), before);
    Service<SettingsService>().Close();
    // Closing the pop-up takes a while, so the button is checked only after 30 frames.
    engine.RunFrames(30);
    EXPECT_TRUE(Button().CanRotate());
    Tap(OnButton());
    EXPECT_TRUE(Service<CameraController>().IsRotating());
    EXPECT_FALSE(Button().CanRotate()) << "the board is turning";
}

// A pop-up opened while the rotation tutorial waits closes the button until it goes.
TEST_F(RotateTutorialTest, APopUpOverTheRotationTutorialClosesTheButtonUntilItGoes) {
    StartAtCounter(2);
    ASSERT_TRUE(Tutorials().IsWaitingForRotate());
    Service<SettingsService>().Open();
    engine.RunFrame();
    EXPECT_FALSE(Button().CanRotate());
    Service<SettingsService>().Close();
    engine.RunFrames(30);
    EXPECT_TRUE(Button().CanRotate());
    // The tutorial and the pop-up hold the game separately, so closing the pop-up must not release
    // the tutorial's pause. The button is free again all the same, and the tap still completes the
    // tutorial.
    EXPECT_TRUE(Manager().IsPaused()) << "the tutorial still holds the game";
    Tap(OnButton());
    EXPECT_TRUE(Completed(TutorialService::TutoRotateId));
}

}  // namespace
