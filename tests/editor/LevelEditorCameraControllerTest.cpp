// The free camera: moves at one speed in every direction, zoom clamped at both ends.
#include <cmath>

#include "editor/EditorFixture.h"

namespace {

using namespace editor;
using engine::Key;
using engine::Vec3;

class LevelEditorCameraControllerTest : public testing_support::EditorFixture {
protected:
    LevelEditorCameraController& Camera() { return Service<LevelEditorCameraController>(); }
    Vec3 Position() { return Camera().mainCamera->transform().Position(); }
    // Holds `keys` for `frames` frames and returns how far the camera went.
    Vec3 Hold(std::initializer_list<Key> keys, int frames) {
        // The distance is the difference between two positions, so Hold can be called several
        // times in one test without moving the camera back.
        Vec3 start = Position();
        for (Key key : keys) input().KeyPress(key);
        engine.RunFrames(frames);
        for (Key key : keys) input().KeyRelease(key);
        // One more frame lets the releases take effect before the next Hold presses its own keys.
        // Whatever the camera still moves in this frame counts in the result.
        engine.RunFrame();
        return Position() - start;
    }
};

TEST_F(LevelEditorCameraControllerTest, DiagonalMovesAreAsFastAsStraightOnes) {
    StartEditor();
    Vec3 forward = Hold({Key::W}, 30);
    Vec3 diagonal = Hold({Key::W, Key::D}, 30);
    EXPECT_GT(forward.z, 0);
    EXPECT_NEAR(forward.x, 0, 1e-4f);
    // Both holds last 30 frames, so equal lengths mean equal speed. Adding the two directions
    // without scaling the sum would make the diagonal about 1.41 times as long.
    EXPECT_NEAR(diagonal.Length(), forward.Length(), 1e-3f);
    EXPECT_NEAR(diagonal.x, diagonal.z, 1e-3f);
    EXPECT_NEAR(Hold({Key::A, Key::D}, 30).Length(), 0, 1e-4f) << "opposite keys cancel";
}

TEST_F(LevelEditorCameraControllerTest, ZoomStopsAtThreeAndFifty) {
    StartEditor();
    // 600 frames are meant to be more than the way to the limit takes, so the exact comparison
    // tests the clamp and not the zoom speed. The second hold then crosses the whole range the
    // other way.
    Hold({Key::Down}, 600);
    EXPECT_FLOAT_EQ(Camera().Zoom(), LevelEditorCameraController::MaxZoom);
    Hold({Key::Up}, 600);
    EXPECT_FLOAT_EQ(Camera().Zoom(), LevelEditorCameraController::MinZoom);
}

TEST_F(LevelEditorCameraControllerTest, HoldingAZoomButtonZoomsUntilItIsLetGo) {
    StartEditor();
    float start = Camera().Zoom();
    engine::Vec2 button = ScreenOf("ZoomOut");
    MoveTo(button);
    input().Press(button);
    engine.RunFrames(30);
    input().Release(button);
    engine.RunFrame();  // the physics step of this frame runs before the release is seen
    float held = Camera().Zoom();
    engine.RunFrames(30);
    EXPECT_GT(held, start);
    EXPECT_FLOAT_EQ(Camera().Zoom(), held) << "letting go stops the zoom";
}

TEST_F(LevelEditorCameraControllerTest, KeysTypedIntoATextFieldMoveNothing) {
    StartEditor();
    Vec3 start = Position();
    // The click gives the field the focus before the key goes down. The key press and the typed
    // text are sent separately, so the test can see the text arrive while the camera stays put.
    Click(ScreenOf("NameInput"));
    input().KeyPress(Key::W);
    input().TypeText("w");
    engine.RunFrames(20);
    input().KeyRelease(Key::W);
    engine.RunFrame();
    EXPECT_NEAR((Position() - start).Length(), 0, 1e-5f);
    EXPECT_EQ(Save().saveNameInput->GetText(), "w");
}

}  // namespace
