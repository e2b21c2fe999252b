/*
 * Projects the cells and stack tops of freshly played boards to screen pixels and compares them
 * with the fit area, then checks the starting pivot and the half-turn of the view. PlayBoard has
 * to run first in a test, because the camera, cells and controller are read from the scene it
 * starts. The fit test loops over board shapes and projections, while the turn test steps frames
 * and counts the events of the controller and the game manager.
 */
#include "game/play/CameraController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "codebase/camera/CameraRectFitter.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/play/PlayFixture.h"
#include "game/spawn/HexTileManager.h"

using namespace engine;
using namespace game;

namespace {

class CameraControllerTest : public testing_support::PlayFixture {
protected:
    // A rectangular board of `columns` by `rows` cells, one stack in it.
    void PlayBoard(int columns, int rows) {
        LevelData level;
        level.sizeX = float(columns);
        level.sizeY = rows;
        // A fixed seed makes the generated level the same on every run, so the measured boxes do
        // not vary.
        level.customSeed = true;
        level.seed = 3;
        level.tasks->push_back({-1, 100});
        Play(level);
    }
    CameraController& Controller() { return Service<CameraController>(); }
    std::vector<Vec3> CellPoints() {
        std::vector<Vec3> points;
        for (HexTileBase* cell : Service<GridService>().TileBaseList())
            points.push_back(cell->Cell()->Position());
        return points;
    }
    // The screen box of the points, as the main camera shows them.
    static Rect ScreenBox(const std::vector<Vec3>& points) {
        // The corners start far beyond any screen so that the first point replaces both. An empty
        // list would leave low above high and give a negative size, so callers need at least one
        // point.
        Vec2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (Vec3 p : points) {
            Vec3 s = Camera::Main()->WorldToScreenPoint(p);
            low = {std::min(low.x, s.x), std::min(low.y, s.y)};
            high = {std::max(high.x, s.x), std::max(high.y, s.y)};
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // Over every cell, the middle of the top of a stack as tall as the claim threshold.
    std::vector<Vec3> StackTops(int threshold) {
        // The height is added in world space, before projection. Under perspective a raised point
        // over a side cell also moves outward on the screen, and that lean is what the fit has to
        // leave room for.
        std::vector<Vec3> tops;
        for (HexTileBase* cell : Service<GridService>().TileBaseList())
            tops.push_back(cell->placePoint->Position() +
                           Vec3::Up() * (float(threshold) * HexTileManager::TileHeight));
        return tops;
    }

    // Pads both boxes in the fit test. The edge checks can hold only if this equals the padding
    // the controller itself fits with.
    static constexpr Vec2 GamePadding{0.6f, 0.5f};
};

// The padded board fills the area up to its binding edges, unless a stack of the claim
// threshold's height on a side cell would then lean out past the screen's edge (a wide board
// under the perspective camera): the board then shrinks about the area's middle until the
// nearest such stack, with its margin, just touches the edge.
TEST_F(CameraControllerTest, TheFitPutsTheBoardInTheFitAreaTouchingItsBindingEdges) {
    enum class Binds { Width, Height, StacksAtTheSides };
    struct FitCase {
        bool orthographic;
        int columns, rows;
        Binds binds;
        const char* why;
    };
    const FitCase cases[] = {
        {false, 9, 3, Binds::StacksAtTheSides, "a wide board on the perspective camera"},
        {false, 3, 9, Binds::Height, "a tall board on the perspective camera"},
        {true, 9, 3, Binds::Width, "a wide board on an orthographic camera"},
        {true, 3, 9, Binds::Height, "a tall board on an orthographic camera"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.why);
        PlayBoard(c.columns, c.rows);
        int fits = 0;
        Controller().OnCameraFit.Add([&] { ++fits; });
        // Changing the projection invalidates the earlier framing, so Fit must run again before
        // anything is measured.
        Camera::Main()->SetOrthographic(c.orthographic);
        Controller().Fit();
        EXPECT_EQ(fits, 1);
        EXPECT_FALSE(Controller().fitArea->gameObject().ActiveSelf()) << "hidden after a fit";

        const ScreenRect area = codebase::CameraRectFitter::ScreenRectOf(*Controller().fitArea);
        const Rect areaRect{area.x, area.y, area.width, area.height};
        for (Vec3 p : CellPoints()) {
            Vec3 s = Camera::Main()->WorldToScreenPoint(p);
            EXPECT_TRUE(areaRect.Contains(Vec2(s))) << s.x << ", " << s.y;
            // A point behind a perspective camera can still project to coordinates inside the
            // area, so the depth is checked too.
            EXPECT_GT(s.z, Camera::Main()->NearClipPlane());
        }
        const Rect padded = ScreenBox(
            codebase::CameraRectFitter::PadPoints(*Camera::Main(), CellPoints(), GamePadding));
        const Rect tops = ScreenBox(
            codebase::CameraRectFitter::PadPoints(*Camera::Main(), StackTops(10), GamePadding));
        const ScreenRect picture = Camera::Main()->PixelRect();
        EXPECT_GE(tops.x, picture.x - 0.5f) << "tall stacks stay in the picture";
        EXPECT_LE(tops.x + tops.width, picture.x + picture.width + 0.5f);
        // Perspective draws far rows smaller than near ones, so the middle of the box may sit a
        // little off the middle of the area. The slack is 2% of the longer side: an area of 1000
        // by 600 pixels allows 20.
        const float tolerance = c.orthographic ? 0.5f : 0.02f * std::max(area.width, area.height);
        switch (c.binds) {
            case Binds::Width:
                EXPECT_NEAR(padded.x, area.x, 0.5f);
                EXPECT_NEAR(padded.x + padded.width, area.x + area.width, 0.5f);
                EXPECT_NEAR(padded.Center().y, areaRect.Center().y, tolerance) << "centred upright";
                // Room left in the other direction shows that width, not height, was the limit.
                EXPECT_LT(padded.height, area.height);
                break;
            case Binds::Height:
                EXPECT_NEAR(padded.y, area.y, 0.5f);
                EXPECT_NEAR(padded.y + padded.height, area.y + area.height, 0.5f);
                EXPECT_NEAR(padded.Center().x, areaRect.Center().x, tolerance) << "centred across";
                EXPECT_LT(padded.width, area.width);
                break;
            case Binds::StacksAtTheSides:
                EXPECT_LT(padded.width, area.width - 10) << "smaller than the area";
                EXPECT_NEAR(padded.Center().x, areaRect.Center().x, 1);
                EXPECT_NEAR(padded.Center().y, areaRect.Center().y, tolerance);
                // The gap between the padded stack tops and the left edge must be under half a
                // percent of the picture's width, 5 pixels in 1000.
                EXPECT_LT(tops.x - picture.x, 0.005f * picture.width)
                    << "shrunk no more than needed";
                break;
        }
    }
}

TEST_F(CameraControllerTest, ALevelStartsWithThePivotOnTheBoardsMiddle) {
    PlayBoard(5, 4);
    // Starting at a real cell with zero size keeps the world origin from stretching the box.
    Bounds box(CellPoints()[0], Vec3::Zero());
    for (Vec3 p : CellPoints()) box.Encapsulate(p);
    EXPECT_LT(Vec3::Distance(Controller().cameraPivot->Position(), box.center), 1e-4f);
    EXPECT_FALSE(Controller().fitArea->gameObject().ActiveSelf());
}

TEST_F(CameraControllerTest, AHalfTurnPausesOnceIgnoresASecondPressAndResumesAfterASecond) {
    PlayBoard(5, 4);
    GameManager& manager = Service<GameManager>();
    int clicks = 0, pauses = 0, resumes = 0;
    std::vector<Vec3> directions;
    Controller().OnCameraRotateClicked.Add([&] { ++clicks; });
    Controller().OnCameraRotate.Add([&](Vec3 f) { directions.push_back(f); });
    manager.onPause.Add([&] { ++pauses; });
    manager.onResume.Add([&] { ++resumes; });
    const Vec3 startForward = FlatForward(Camera::Main()->transform());
    const Vec3 startPosition = Camera::Main()->transform().Position();

    Controller().RotateCamera();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(Input().IsInputsOn()) << "the pause stops input";
    Hold(30);
    Controller().RotateCamera();
    EXPECT_EQ(clicks, 1) << "a second press while turning is ignored";
    // The ignored press must not add a pause request of its own, since the turn resumes the game
    // once.
    EXPECT_EQ(manager.PauseRequestCount(), 1);
    // 30 and 28 frames make 58, just under a second at 60 per second; three more make 61 and take
    // the turn past its end.
    Hold(28);
    EXPECT_EQ(resumes, 0) << "still turning before a second has passed";
    Hold(3);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_FALSE(Controller().IsRotating());
    EXPECT_TRUE(Input().IsInputsOn());
    EXPECT_GE(directions.size(), 59u) << "one report per update";
    EXPECT_LT(Vec3::Distance(directions.back(), startForward * -1), 1e-4f);

    Controller().RotateCamera();
    Hold(62);
    EXPECT_EQ(resumes, 2);
    EXPECT_LT(Vec3::Distance(directions.back(), startForward), 1e-4f);
    EXPECT_LT(Vec3::Distance(Camera::Main()->transform().Position(), startPosition), 1e-3f)
        << "two half-turns bring the view back";
}

}  // namespace
