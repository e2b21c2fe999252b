/*
 * Checks that a camera's conversions between world, screen and viewport points agree with one
 * another, with its matrices and with corner positions worked out by hand. Most tests walk the
 * shared table of camera setups, turn each into a live camera in the fixture's scene and compare
 * results within small tolerances. The expected numbers assume a 1080 by 1920 screen, with the
 * origin at the bottom left and z as the distance along the camera's forward. The last test covers
 * which camera counts as the main one as objects are deactivated, destroyed and reloaded.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace engine;

namespace {

struct CameraSetup {
    bool orthographic;
    Vec3 position, euler;
    const char* why;
};
// Other tests pick entries by index: 0 and 1 at the origin, and 3 looking straight down. Add new
// setups at the end, or the expected corners and rectangles no longer match their cameras.
const CameraSetup kSetups[] = {
    {false, {0, 0, 0}, {0, 0, 0}, "perspective at the origin"},
    {true, {0, 0, 0}, {0, 0, 0}, "orthographic at the origin"},
    {false, {1, 12, -6}, {60, 0, 0}, "perspective looking down at the board"},
    {true, {0, 20, 0}, {90, 0, 0}, "orthographic straight down"},
    {false, {-3, 2, 5}, {10, 200, 15}, "perspective, turned and rolled"},
};

class CameraTest : public testing_support::EngineFixture {
protected:
    // The screen size is static state and one test changes it to 800 by 400, so it is put back for
    // whichever test runs next.
    ~CameraTest() override { Screen::Reset(); }
    Camera* MakeCamera(const CameraSetup& setup) {
        Camera* camera = scene().Create("camera")->AddComponent<Camera>();
        camera->SetOrthographic(setup.orthographic);
        // The size is half the height of the view: 8 gives 16 units from bottom to top and, at
        // 1080 by 1920, 9 units across.
        camera->SetOrthographicSize(8);
        camera->transform().SetPosition(setup.position);
        camera->transform().SetEulerAngles(setup.euler);
        return camera;
    }
};

TEST_F(CameraTest, WorldScreenAndViewportPointsRoundTrip) {
    const Vec3 screenPoints[] = {{540, 960, 10}, {0, 0, 0.3f}, {1080, 1920, 50}, {100, 1500, 3}};
    for (const auto& setup : kSetups) {
        SCOPED_TRACE(setup.why);
        Camera* camera = MakeCamera(setup);
        for (Vec3 screen : screenPoints) {
            SCOPED_TRACE(testing::Message() << "screen " << screen);
            Vec3 world = camera->ScreenToWorldPoint(screen);
            // For a perspective camera the straight-line distance grows towards the edges, so z is
            // checked as the part of the offset that lies along the forward.
            EXPECT_NEAR(Vec3::Dot(world - setup.position, camera->transform().Forward()), screen.z,
                        1e-3f)
                << "z is the distance along the forward";
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), screen, 2e-3f));
            Vec3 viewport = camera->ScreenToViewportPoint(screen);
            EXPECT_TRUE(Near(camera->ViewportToWorldPoint(viewport), world, 1e-3f));
            EXPECT_TRUE(Near(camera->WorldToViewportPoint(world), viewport, 1e-4f));
            EXPECT_TRUE(Near(camera->ViewportToScreenPoint(viewport), screen, 1e-3f));
        }
    }
}

TEST_F(CameraTest, ViewportPointsAgreeWithTheProjectionAndViewMatrices) {
    const Vec3 worldPoints[] = {{0, 0, 10}, {2, -1, 4}, {-5, 3, 30}, {1, 1, 1}};
    for (const auto& setup : kSetups) {
        SCOPED_TRACE(setup.why);
        Camera* camera = MakeCamera(setup);
        // The right-hand matrix applies first: world to camera, then projection.
        Mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        for (Vec3 world : worldPoints) {
            // Projected coordinates run from -1 to 1 and viewport ones from 0 to 1, hence (n + 1)
            // / 2, which sends -1 to 0 and 1 to 1. Depth is left out because the viewport's z is a
            // distance in world units. The point (0, 0, 10) lies behind the last setup's camera,
            // so the two must agree there too.
            Vec3 ndc = viewProjection.MultiplyPoint(world);
            Vec3 viewport = camera->WorldToViewportPoint(world);
            EXPECT_NEAR(viewport.x, (ndc.x + 1) / 2, 1e-4f);
            EXPECT_NEAR(viewport.y, (ndc.y + 1) / 2, 1e-4f);
        }
    }
}

TEST_F(CameraTest, TheRayThroughTheScreenCentreIsTheForward) {
    for (const auto& setup : kSetups) {
        SCOPED_TRACE(setup.why);
        Camera* camera = MakeCamera(setup);
        Ray ray = camera->ScreenPointToRay(Vec2(540, 960));
        Vec3 forward = camera->transform().Forward();
        EXPECT_TRUE(Near(ray.direction, forward));
        // The ray starts on the near plane and not at the camera's position.
        EXPECT_TRUE(Near(ray.origin, setup.position + forward * camera->NearClipPlane()));
        // The z of 99 must have no influence on the ray.
        EXPECT_TRUE(Near(camera->ViewportPointToRay({0.5f, 0.5f, 99}).direction, forward));
    }
}

TEST_F(CameraTest, TheTopRightCornerOfTheScreenIsTheTopRightOfTheView) {
    struct Case {
        CameraSetup setup;
        Vec3 cornerAt10;  // the world point drawn at the screen's top-right corner, 10 units away
    };
    // With a half angle of 30 degrees, the view at distance 10 reaches 10 * tan 30 = 5.77 up and
    // 5.77 * 0.5625 = 3.25 to the side. An orthographic view reaches 8 and 4.5 at any distance.
    // The camera looking down from y = 20 has its plane at distance 10 at y = 10.
    float tan30 = std::tan(30 * Deg2Rad), aspect = 1080.0f / 1920.0f;
    const Case cases[] = {
        {kSetups[0], {10 * tan30 * aspect, 10 * tan30, 10}},
        {kSetups[1], {8 * aspect, 8, 10}},
        {kSetups[3], {8 * aspect, 10, 8}},  // looking down: the screen's top is world +z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup.why);
        Camera* camera = MakeCamera(c.setup);
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.cornerAt10), {1080, 1920, 10}, 1e-2f));
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint({1080, 1920, 10}), c.cornerAt10, 1e-4f));
        Ray ray = camera->ScreenPointToRay(Vec2(1080, 1920));
        // The direction is measured from the ray's own origin, because an orthographic ray does
        // not start from the camera's position but beside it.
        Vec3 towardCorner = c.cornerAt10 - ray.origin;
        EXPECT_NEAR(Vec3::Angle(ray.direction, towardCorner), 0, 0.05f);
    }
}

TEST_F(CameraTest, APixelRectNarrowsTheViewportAndSetsTheAspect) {
    Camera* camera = MakeCamera(kSetups[1]);
    // The rectangle gives 400 / 800 = 0.5 as the aspect and has its centre at (100 + 200, 200 +
    // 400) = (300, 600). Half the view is 8 high and so 4 wide, which puts the world point (4, 8)
    // on the rectangle's top-right corner, (500, 1000).
    camera->SetPixelRect({100, 200, 400, 800});
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    EXPECT_TRUE(Near(camera->ScreenToViewportPoint({300, 600, 7}), {0.5f, 0.5f, 7}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({4, 8, 5}), {500, 1000, 5}));
    camera->ResetPixelRect();
    Screen::SetSize(800, 400);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f) << "follows the screen when no rect is set";
}

TEST_F(CameraTest, MainIsTheFirstLiveMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* notMain = scene().Create("plain")->AddComponent<Camera>();
    // Created before the other two main cameras, this one is passed over while its object is
    // inactive and wins again once it is reactivated, so creation order decides and not the order
    // of the SetMain calls.
    Camera* inactive = scene().Create("inactive")->AddComponent<Camera>();
    Camera* first = scene().Create("first")->AddComponent<Camera>();
    Camera* second = scene().Create("second")->AddComponent<Camera>();
    inactive->SetMain(true);
    inactive->gameObject().SetActive(false);
    first->SetMain(true);
    second->SetMain(true);
    EXPECT_EQ(Camera::Main(), first);
    // Destruction is completed at the end of the frame, but the camera stops being main at once;
    // the check is repeated after the frame has run.
    scene().Destroy(&first->gameObject());
    EXPECT_EQ(Camera::Main(), second) << "a camera being destroyed is not main";
    engine.RunFrame();
    EXPECT_EQ(Camera::Main(), second);
    inactive->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), inactive);
    EXPECT_FALSE(notMain->IsMain());
    SceneManager::LoadNow("test");
    EXPECT_EQ(Camera::Main(), nullptr) << "the old scene's cameras are gone";
}

}  // namespace
