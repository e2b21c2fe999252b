#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <set>

#include "engine/gl/DemoScene.h"
#include "engine/gl/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/ui/RectTransform.h"
#include "sdl/HeadlessFrame.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;
using sdl_testing::Rgb;

namespace {

class DemoFrameTest : public sdl_testing::HeadlessFrame {
protected:
    DemoFrameTest() {
        PostProcess::Reset();
        Load("demo-under-test", [](Scene& scene) { DemoScene::Build(scene); });
    }
    ~DemoFrameTest() override { PostProcess::Reset(); }

    Vec2 ScreenOf(Vec3 world) { return Vec2(Camera::Main()->WorldToScreenPoint(world)); }
    Rect ScreenRectOf(const std::string& name) {
        auto corners = CurrentScene().Find(name)->GetComponent<RectTransform>()->WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    // The candidate colour nearest to `seen`, by index.
    static size_t Nearest(Rgb seen, const std::vector<Rgb>& candidates) {
        size_t best = 0;
        for (size_t i = 1; i < candidates.size(); ++i)
            if (seen.DistanceTo(candidates[i]) < seen.DistanceTo(candidates[best])) best = i;
        return best;
    }
};

TEST_F(DemoFrameTest, TheDemoFrameShowsItsTilesAndItsPanelWhereTheyAre) {
    engine->RunFrames(30);
    EXPECT_EQ(Renderer::TakeGlError(), 0u);
    Save("demo.png");
    std::vector<uint8_t> pixels = Pixels();

    // Not blank: many colours, and the background covers well under most of the frame.
    std::set<uint32_t> colours;
    size_t background = 0;
    Rgb clear = Rgb::Of(Renderer::DefaultBackground);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        Rgb p{pixels[i], pixels[i + 1], pixels[i + 2]};
        colours.insert(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
        background += p.DistanceTo(clear) < 6;
    }
    EXPECT_GT(colours.size(), 500u);
    EXPECT_LT(background, pixels.size() / 4 * 7 / 10);

    // The known tile's top face, off its symbol, is its palette colour (green) more than any
    // other colour in the scene; its symbol darkens the middle of the face.
    Transform& tile = CurrentScene().Find(DemoScene::KnownTileName)->transform();
    std::vector<Rgb> candidates;
    for (int i = 0; i < 6; ++i) candidates.push_back(Rgb::Of(DemoScene::PaletteColor(i)));
    candidates.push_back(Rgb::Of(Color::Hex(0x8da0b8)));  // the cells
    candidates.push_back(clear);
    Rgb face = At(pixels, ScreenOf(tile.TransformPoint({0, 0.1f, 0.34f})));
    EXPECT_EQ(Nearest(face, candidates), 2u) << face.r << "," << face.g << "," << face.b;
    Rgb symbol = At(pixels, ScreenOf(tile.TransformPoint({0, 0.1f, 0})));
    EXPECT_LT(symbol.g + 60, face.g) << "the square of colour 2 darkens the face's middle";

    // The bottom panel: its colour over the background just inside its left edge, and not just
    // above its top edge.
    Rect panel = ScreenRectOf(DemoScene::BottomPanelName);
    Color panelOverBackground =
        Color::Lerp(Renderer::DefaultBackground, Color::Hex(DemoScene::BottomPanelColor), 0.92f);
    Rgb inside = At(pixels, {panel.x + 12, panel.y + panel.height * 0.5f});
    EXPECT_LT(inside.DistanceTo(Rgb::Of(panelOverBackground)), 12)
        << inside.r << "," << inside.g << "," << inside.b;
    Rgb above = At(pixels, {panel.x + 12, panel.y + panel.height + 10});
    EXPECT_GT(above.DistanceTo(Rgb::Of(panelOverBackground)), 100);
}

TEST_F(DemoFrameTest, AFrameIsTheSameBytesEveryTime) {
    engine->RunFrames(20);
    std::vector<uint8_t> first = Pixels();
    // A fresh load of the same scene, run to the same frame of its own clock.
    engine.reset();
    engine = std::make_unique<Engine>();
    window.RefreshLayout();
    engine->Hooks().render = [this] { renderer.DrawFrame(Width(), Height()); };
    SceneManager::LoadNow("demo-under-test");
    engine->RunFrames(20);
    EXPECT_TRUE(first == Pixels());
}

TEST_F(DemoFrameTest, ClickingPlayThroughSdlEventsShowsConfettiAndTheVignette) {
    engine->RunFrames(2);
    Rgb cornerBefore = At(Pixels(), {4, 300});
    Rect button = ScreenRectOf(DemoScene::PlayButtonName);
    Vec2 centre = button.Center();
    // The window is the frame here (540 x 960, no bars); SDL's y runs down.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(centre.x);
        event.button.y = Height() - static_cast<int>(centre.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        Pump();
        engine->RunFrame();
    }
    EXPECT_FLOAT_EQ(PostProcess::VignetteIntensity(), 0.8f);
    engine->RunFrames(25);
    Save("demo-clicked.png");
    EXPECT_GT(renderer.Stats().particles, 40) << "confetti is in the air";
    Rgb cornerAfter = At(Pixels(), {4, 300});
    EXPECT_GT(cornerAfter.r - cornerAfter.g, cornerBefore.r - cornerBefore.g + 20)
        << "the vignette reddens the edge";
}

// The file holds the frame as it is read back: top row first, every pixel opaque.
TEST_F(DemoFrameTest, AScreenshotFileHoldsTheFrameAsItIsReadBack) {
    engine->RunFrames(15);
    const std::filesystem::path file = sdl_testing::OutputFolder() / "demo-screenshot.png";
    ASSERT_TRUE(SaveScreenshot(file));
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    std::vector<uint8_t> saved(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    EXPECT_EQ(width, Width());
    EXPECT_EQ(height, Height());
    EXPECT_TRUE(saved == Pixels()) << "the saved picture differs from the frame";
}

// Draws the demo's 15th frame in a fresh headless window and context.
std::vector<uint8_t> DemoFrame(bool desktopGl, std::string* version) {
    WindowOptions options;
    options.headless = true;
    options.size = Vec2(540, 960);
    options.desktopGlOnly = desktopGl;
    Window window(options);
    *version = window.GlVersion();
    Renderer renderer;
    Engine engine;
    window.RefreshLayout();
    engine.Hooks().render = [&] { renderer.DrawFrame(540, 960); };
    SceneManager::Register("demo-in-both", [](Scene& scene) { DemoScene::Build(scene); });
    SceneManager::LoadNow("demo-in-both");
    engine.RunFrames(15);
    EXPECT_EQ(Renderer::TakeGlError(), 0u) << *version;
    return renderer.Target().ReadPixels();
}

// The two flavours run the same shaders; only rounding may differ (a step here and there).
TEST(GlFlavourTest, DesktopGlDrawsTheSameFrameAsGlEs) {
    std::string es, desktop;
    std::vector<uint8_t> esFrame = DemoFrame(false, &es);
    std::vector<uint8_t> desktopFrame = DemoFrame(true, &desktop);
    EXPECT_NE(es.find("OpenGL ES"), std::string::npos) << es;
    EXPECT_EQ(desktop.find("OpenGL ES"), std::string::npos) << desktop;
    ASSERT_EQ(esFrame.size(), desktopFrame.size());
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < esFrame.size(); ++i) {
        differing += esFrame[i] != desktopFrame[i];
        largest = std::max(largest, std::abs(esFrame[i] - desktopFrame[i]));
    }
    EXPECT_LE(largest, 2);
    EXPECT_LT(differing, esFrame.size() / 1000);
}

using BusyBoardTest = sdl_testing::HeadlessFrame;

TEST_F(BusyBoardTest, AllItsTilesGoInOneInstancedDraw) {
    Load("busy-board", [](Scene& scene) { DemoScene::Build(scene, 4, 280); });
    engine->RunFrames(12);
    Save("busy-board.png");
    const WorldStats& stats = renderer.Stats().world;
    EXPECT_GE(stats.instances, 300 + 61);
    // One draw per mesh kind at rest and one per kind moving, one per outlined tile, one per
    // run of see-through surfaces: the number of tiles does not matter.
    EXPECT_LE(stats.drawCalls, 2 * 9 + stats.outlines + stats.transparent);
}

}  // namespace
