// The tutorials as a player sees them, drawn headless: the first drag with the hand halfway along
// its path, and the rotation tutorial's arrow at the rotate button. Checked for where things
// are (the hand on its path, the arrow on its cell or under the button, the text clear of both);
// the pictures stay in the build folder for a person to look at.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "game/play/CameraController.h"
#include "game/tutorial/TutorialFixture.h"
#include "game/ui/RotateButton.h"
#include "screens/ScreenCapture.h"

namespace {

using namespace engine;
using namespace game;

class TutorialScreensTest : public testing_support::TutorialFixture {
protected:
    static engine::Rect ScreenRect(const RectTransform& rect) {
        auto c = rect.WorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }

    testing_support::ScreenCapture capture{engine};
};

TEST_F(TutorialScreensTest, TheFirstDragWithTheHandHalfwayAlongItsPath) {
    StartGame();
    ASSERT_TRUE(WaitForDragPhase());
    const TutorialPhase& phase = *Tutorials().CurrentPhase();
    Vec2 from = ScreenOf(phase.HandPath.front()), to = ScreenOf(phase.HandPath.back());
    Transform& hand = Tutorials().Hand()->transform();
    auto along = [&] {
        return Vec2::Distance(Vec2(hand.Position()), from) / Vec2::Distance(from, to);
    };
    ASSERT_TRUE(engine.RunUntil([&] { return along() > 0.45f; }, 300));
    auto pixels = capture.Save("tutorial-first-drag.png");

    EXPECT_LT(along(), 0.6f);
    // Just below the fingertip is the finger itself.
    Vec2 finger = Vec2(hand.Position()) + Vec2(0, -30 * Screen::Height() / 1920.0f);
    EXPECT_LT(testing_support::ScreenCapture::Distance(capture.At(pixels, finger),
                                                       Color(1.0f, 0.878f, 0.753f)),
              90)
        << "the hand is drawn";
    engine::Rect text = ScreenRect(*Tutorials().tutorialTextPanel);
    engine::Rect arrow = ScreenRect(*Tutorials().Arrows()[0]->GetComponent<RectTransform>());
    EXPECT_FALSE(Overlap(text, arrow)) << "the text leaves the arrow free";
    for (Vec2 end : {from, to}) EXPECT_FALSE(text.Contains(end)) << "and both ends of the path";
    EXPECT_TRUE(arrow.Contains(to + Vec2(0, arrow.height * 0.5f)))
        << "the arrow stands on the cell";
}

TEST_F(TutorialScreensTest, TheRotationTutorialPointsAtTheRotateButton) {
    TutorialService::SetTutorialCompleted(TutorialService::Tuto1Id);
    CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 2);
    StartGame();
    engine.RunSeconds(0.8);
    ASSERT_TRUE(Tutorials().IsWaitingForRotate());
    auto pixels = capture.Save("tutorial-rotate.png");

    const RotateButton& button = *Service<CameraController>().rotateButton;
    engine::Rect onScreen = ScreenRect(*button.button->GetComponent<RectTransform>());
    engine::Rect arrow = ScreenRect(*Tutorials().Arrows()[0]->GetComponent<RectTransform>());
    float arrowMiddle = (arrow.x + arrow.width * 0.5f),
          buttonMiddle = onScreen.x + onScreen.width * 0.5f;
    EXPECT_NEAR(arrowMiddle, buttonMiddle, 2) << "under the button's middle";
    EXPECT_LE(arrow.y + arrow.height, onScreen.y + 1) << "below it, pointing up";
    EXPECT_GT(arrow.y, 0) << "on the screen";
    EXPECT_LT(testing_support::ScreenCapture::Distance(capture.At(pixels, arrow.Center()),
                                                       Color::Hex(0xffc43d)),
              120)
        << "the arrow is drawn";
    engine::Rect text = ScreenRect(*Tutorials().rotateTutoText->GetComponent<RectTransform>());
    EXPECT_FALSE(Overlap(text, onScreen)) << "the text leaves the button free";
}

}  // namespace
