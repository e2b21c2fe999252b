// When font sizes are baked: a frame that bakes one stops for several milliseconds, so a scene's
// sizes are baked with its first frame and a text growing or shrinking on the screen bakes none
// of the sizes it only passes through.
#include <gtest/gtest.h>

#include "engine/gl/Warmup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdl/HeadlessFrame.h"

using namespace engine;
using namespace engine::gl;

namespace {

Text* pop = nullptr;

// A still title and an empty label scaled to nothing, which pops in later as the combo count does.
void BuildPopScene(Scene& scene) {
    GameObject* root = scene.Create("Canvas");
    root->AddComponent<Canvas>();
    auto addText = [&](const char* name, Vec2 centre, float points) {
        GameObject* object = scene.Create(name, &root->transform());
        RectTransform& rect = EnsureRectTransform(*object);
        rect.SetSizeDelta({800, 160});
        rect.SetAnchoredPosition(centre);
        auto* text = object->AddComponent<Text>();
        text->SetFontSize(points);
        return text;
    };
    addText("Title", {0, 700}, 56)->SetText("LEVEL 1");
    pop = addText("Pop", {0, 0}, 96);
    pop->transform().SetLocalScale(Vec3::Zero());
}

class FontBakingTest : public sdl_testing::HeadlessFrame {
protected:
    FontBakingTest() { Load("font-baking", BuildPopScene); }
    // Frames with the label at `scale`, or going from one scale to another over `frames` frames.
    void Hold(float scale, int frames) { Scale(scale, scale, frames); }
    void Scale(float from, float to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            float s = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            pop->transform().SetLocalScale(Vec3(s, s, 1));
            engine->RunFrame();
        }
    }
    int Baked() const { return renderer.Stats().fontSizes; }
};

TEST_F(FontBakingTest, APopBakesNoneOfTheSizesItPassesThrough) {
    engine->RunFrame();
    const int atLoad = Baked();
    EXPECT_GE(atLoad, 2) << "the title's size and the label's size at scale 1";
    pop->SetText("Combo x1");
    Scale(0, 1.25f, 6);
    Hold(1.25f, UiRenderer::RestFrames - 4);  // an overshoot held for less than RestFrames
    Scale(1.25f, 1, 6);
    Hold(1, 30);
    EXPECT_EQ(Baked(), atLoad) << "scale 1 was baked with the first frame";
    auto pixels = Pixels();
    int inked = 0;
    for (float x = 200; x < 340; x += 2)
        inked +=
            At(pixels, {x, 480}).DistanceTo(sdl_testing::Rgb::Of(Renderer::DefaultBackground)) > 60;
    EXPECT_GT(inked, 5) << "the label shows";
    Scale(1, 0, 30);
    EXPECT_EQ(Baked(), atLoad) << "shrinking away bakes nothing";
}

TEST_F(FontBakingTest, ATextThatComesToRestAtANewSizeBakesItOnceItHasRested) {
    engine->RunFrame();
    const int atLoad = Baked();
    pop->SetText("Combo x2");
    Scale(0, 0.3f, 6);  // its last frame is the first at 0.3
    Hold(0.3f, UiRenderer::RestFrames - 1);
    EXPECT_EQ(Baked(), atLoad) << "not yet at rest";
    Hold(0.3f, 1);
    EXPECT_EQ(Baked(), atLoad + 1);
}

TEST(WarmUpTest, LeavesTheFramebufferViewportAndScissorAsItFoundThem) {
    engine::sdl::WindowOptions options;
    options.headless = true;
    engine::sdl::Window window(options);
    FrameTarget target;
    target.Bind(40, 30);
    gl::Viewport(1, 2, 30, 20);
    gl::Scissor(3, 4, 5, 6);
    for (bool scissorOn : {false, true}) {
        SCOPED_TRACE(scissorOn ? "scissor on" : "scissor off");
        if (scissorOn) gl::Enable(GL_SCISSOR_TEST);
        WarmUp();
        GLint framebuffer = 0, scissorTest = 0, viewport[4] = {}, scissor[4] = {};
        gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        gl::GetIntegerv(GL_SCISSOR_TEST, &scissorTest);
        gl::GetIntegerv(GL_VIEWPORT, viewport);
        gl::GetIntegerv(GL_SCISSOR_BOX, scissor);
        GLint targetFramebuffer = 0;
        target.Bind(40, 30);  // binding it again gives its name back through the query
        gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &targetFramebuffer);
        EXPECT_EQ(framebuffer, targetFramebuffer);
        EXPECT_EQ(scissorTest != 0, scissorOn);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{1, 2, 30, 20}));
        EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), (std::vector<GLint>{3, 4, 5, 6}));
        gl::Viewport(1, 2, 30, 20);
    }
    EXPECT_EQ(Renderer::TakeGlError(), 0u);
}

}  // namespace
