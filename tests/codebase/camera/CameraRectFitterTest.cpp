/*
 * Checks the camera fit by projecting a padded grid of points back to the screen and comparing its
 * box with the wanted area. The first test runs many camera angles, board shapes and areas through
 * Fit; the other two pin down the distance of an orthographic camera and the padding itself.
 * PadPoints serves as the measure in the first test, so if its own test fails, look there first.
 */
#include "codebase/camera/CameraRectFitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;
using codebase::CameraRectFitter::Fit;
using codebase::CameraRectFitter::PadPoints;

namespace {

// A board-like grid of points on the ground, `columns` across x and `rows` along z.
std::vector<Vec3> Grid(int columns, int rows) {
    // Odd rows are shifted by half a column and rows lie 0.866 apart, as the centres of hexagons
    // do. Grid(1, 2) gives (0, 0, 0) and (0.5, 0, 0.866).
    std::vector<Vec3> points;
    for (int x = 0; x < columns; ++x)
        for (int z = 0; z < rows; ++z) points.push_back({x + 0.5f * (z % 2), 0, z * 0.866f});
    return points;
}

// Starts inside out, so the first point sets all four sides.
struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// The depth is checked too, because a point behind the camera can still project to a position that
// looks valid.
Box ScreenBox(const Camera& camera, const std::vector<Vec3>& points) {
    Box box;
    for (Vec3 p : points) {
        Vec3 s = camera.WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0) << "in front of the camera";
        box = {std::min(box.left, s.x), std::min(box.bottom, s.y), std::max(box.right, s.x),
               std::max(box.top, s.y)};
    }
    return box;
}

class CameraRectFitterTest : public testing_support::EngineFixture {};

TEST_F(CameraRectFitterTest, ThePaddedPointsMeetTheBindingEdgesAndAreCentredTheOtherWay) {
    struct FitCase {
        bool orthographic;
        float pitch, yaw;  // degrees
        int columns, rows;
        ScreenRect area;
        const char* why;
    };
    // From 18 % to 80 % of a height of 1920: 345.6 + 1190.4 = 1536.
    const ScreenRect band{0, 345.6f, 1080, 1190.4f};  // the game's board area
    const ScreenRect corner{600, 1200, 400, 500};     // off the screen's middle both ways
    const FitCase cases[] = {
        {true, 90, 0, 9, 3, band, "orthographic, straight down, a wide board"},
        {true, 90, 0, 3, 12, band, "orthographic, straight down, a tall board"},
        {true, 57, 30, 3, 9, band, "orthographic, tilted and turned"},
        {true, 57, 0, 5, 5, corner, "orthographic, into a corner box"},
        {false, 90, 0, 9, 3, band, "perspective, straight down, a wide board"},
        {false, 57, 0, 3, 9, band, "perspective, tilted, a tall board"},
        {false, 57, 200, 9, 3, band, "perspective, tilted and turned, a wide board"},
        {false, 40, 0, 5, 5, corner, "perspective, low, into a corner box"},
    };
    const Vec2 padding(0.6f, 0.5f);
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject* object = scene().Create("Camera");
        object->transform().SetRotation(Quat::Euler(c.pitch, c.yaw, 0));
        object->transform().SetPosition({-7, 20, 4});  // anywhere: the fit moves it
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(c.orthographic);
        camera->SetFieldOfView(45);
        const Quat rotation = object->transform().Rotation();

        Fit(*camera, Grid(c.columns, c.rows), padding, c.area);
        EXPECT_EQ(object->transform().Rotation(), rotation) << "the camera only moves";
        // Measures the padded points, not the bare grid, since it is the padding that should reach
        // the edges.
        const Box box = ScreenBox(*camera, PadPoints(*camera, Grid(c.columns, c.rows), padding));
        const float slack = 0.5f;
        EXPECT_GE(box.left, c.area.x - slack);
        EXPECT_LE(box.right, c.area.x + c.area.width + slack);
        EXPECT_GE(box.bottom, c.area.y - slack);
        EXPECT_LE(box.top, c.area.y + c.area.height + slack);

        // A board seldom has the area's exact proportions, so only one pair of edges need touch:
        // the sides for a relatively wide board, the ends for a tall one.
        const bool touchesSides = std::abs(box.left - c.area.x) < slack &&
                                  std::abs(box.right - (c.area.x + c.area.width)) < slack;
        const bool touchesEnds = std::abs(box.bottom - c.area.y) < slack &&
                                 std::abs(box.top - (c.area.y + c.area.height)) < slack;
        EXPECT_TRUE(touchesSides || touchesEnds) << "one pair of edges binds";
        // Perspective centres the extreme points by their angles, which a box of screen
        // points follows only roughly.
        const float centring =
            c.orthographic ? slack : 0.03f * std::max(c.area.width, c.area.height);
        // The sum of two opposite edges is twice their centre, which is why the tolerance is
        // doubled as well. For the band, bottom plus top should be 2 * 345.6 + 1190.4 = 1881.6.
        if (touchesSides)
            EXPECT_NEAR(box.bottom + box.top, 2 * c.area.y + c.area.height, 2 * centring);
        else
            EXPECT_NEAR(box.left + box.right, 2 * c.area.x + c.area.width, 2 * centring);
    }
}

// Distance doesn't change the size of an orthographic picture, so the edges alone can't show that
// the camera is too close. It starts at y = -4 with the grid at y = 0 behind it, and has to end at
// y = 2.
TEST_F(CameraRectFitterTest, AnOrthographicCameraTooCloseBacksOffToTwoUnitsFromTheNearestPoint) {
    GameObject* object = scene().Create("Camera");
    object->transform().SetRotation(Quat::Euler(90, 0, 0));
    object->transform().SetPosition({3, -4, 1});  // below the board, looking down
    auto* camera = object->AddComponent<Camera>();
    camera->SetOrthographic(true);
    Fit(*camera, Grid(4, 4), {0.6f, 0.5f}, {0, 345.6f, 1080, 1190.4f});
    float nearest = 1e9f;
    // The z of a viewport point is its distance along the view direction in world units, so it
    // compares directly with 2.
    for (Vec3 p : Grid(4, 4)) nearest = std::min(nearest, camera->WorldToViewportPoint(p).z);
    EXPECT_NEAR(nearest, 2, 1e-4f);
}

// Each coordinate moves away from zero by its own padding: (2, 0, 1) becomes (2.6, 0, 1.5). A
// coordinate of exactly 0 has no side and stays, as x does in the last point.
TEST_F(CameraRectFitterTest, PaddingPushesEachPointOutwardByItsSideAndLeavesTheCentreLine) {
    GameObject* object = scene().Create("Camera");
    object->transform().SetRotation(Quat::Euler(90, 0, 0));  // right = +x, up = +z
    auto* camera = object->AddComponent<Camera>();
    const std::vector<Vec3> padded =
        PadPoints(*camera, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 1}, {0, 0, -1}}, {0.6f, 0.5f});
    const std::vector<Vec3> expected{{-2.6f, 0, 0}, {0, 0, 0}, {2.6f, 0, 1.5f}, {0, 0, -1.5f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Vec3::Distance(padded[i], expected[i]), 1e-5f);
    }
}

}  // namespace
