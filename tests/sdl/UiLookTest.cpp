// The interface's looks in one frame (ui-gallery.png): buttons normal, pressed and switched off,
// toggles, fills, a faded group, text styles and the built-in sprites.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sdl/HeadlessFrame.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;
using sdl_testing::Rgb;

namespace {

const Color Green = Color::Hex(0x3cc47c), Blue = Color::Hex(0x3c9dff), Panel = Color::Hex(0x1f2a44);

GameObject* Element(Scene& scene, const std::string& name, Transform& parent, Vec2 centre,
                    Vec2 size) {
    GameObject* object = scene.Create(name, &parent);
    RectTransform& rect = EnsureRectTransform(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);  // canvas units from the canvas centre
    return object;
}

Image* AddImage(GameObject* object, Color color, const std::string& sprite = "rounded") {
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
}

Text* AddText(Scene& scene, Transform& parent, Vec2 centre, Vec2 size, const std::string& text,
              float points, TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto* label = Element(scene, "Text", parent, centre, size)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(points);
    label->SetAlignment(alignment);
    return label;
}

void BuildGallery(Scene& scene) {
    GameObject* root = scene.Create("Canvas");
    root->AddComponent<Canvas>();
    scene.Create("EventSystem")->AddComponent<EventSystem>();
    Transform& c = root->transform();
    const char* names[] = {"Normal", "Pressed", "Off"};
    for (int i = 0; i < 3; ++i) {
        GameObject* button = Element(scene, names[i], c, {-340.0f + 340 * i, 760}, {300, 140});
        AddImage(button, Green);
        button->AddComponent<Button>()->SetInteractable(i != 2);
        AddText(scene, button->transform(), {0, 0}, {300, 140},
                std::string("<b>") + names[i] + "</b>", 52);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* toggle =
            Element(scene, i ? "ToggleOn" : "ToggleOff", c, {-150.0f + 300 * i, 560}, {200, 100});
        AddImage(toggle, Blue);
        toggle->AddComponent<Toggle>()->SetIsOnWithoutNotify(i == 1);
    }
    Image* radial = AddImage(Element(scene, "Radial", c, {-340, 320}, {220, 220}),
                             Color::Hex(0xffc93c), "circle");
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    radial->SetFillOrigin(2);  // from the top, clockwise
    radial->SetFillAmount(0.7f);
    Image* bar =
        AddImage(Element(scene, "Bar", c, {150, 320}, {560, 60}), Color::Hex(0xff5a5f), "");
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.4f);
    GameObject* faded = Element(scene, "Faded", c, {0, 60}, {900, 260});
    AddImage(faded, Panel);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    AddText(scene, faded->transform(), {0, 0}, {860, 240}, "A group at 40 percent", 56);
    AddText(scene, c, {0, -280}, {900, 300},
            "<b>Bold</b> <i>italic</i> <u>underlined</u> <s>struck</s> <color=#ff5a5f>red</color> "
            "<size=150%>big</size> and a price of 120 <sprite=0> that wraps onto the next line",
            50, TextAlignment::UpperLeft);
    AddText(scene, c, {0, -520}, {900, 120},
            "Lower right, caf\xc3\xa9 \xc3\xa0 9\xc2\xa0\xe2\x82\xac \xe2\x9c\x93 \xe2\x80\xa6 "
            "\xe2\x98\x85",
            44, TextAlignment::LowerRight);
    const char* sprites[] = {"coin", "star", "hand", "butterfly", "ball", "circle"};
    for (int i = 0; i < 6; ++i)
        AddImage(Element(scene, sprites[i], c, {-425.0f + 170 * i, -760}, {140, 140}),
                 Color::White(), sprites[i]);
}

class UiLookTest : public sdl_testing::HeadlessFrame {
protected:
    UiLookTest() { Load("ui-gallery", BuildGallery); }
    Vec2 CentreOf(const std::string& name) {
        return CurrentScene().Find(name)->GetComponent<RectTransform>()->ScreenPosition();
    }
    void Press(Vec2 screen) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(screen.x);
        event.button.y = Height() - static_cast<int>(screen.y);
        SDL_PushEvent(&event);
        Pump();
    }
};

TEST_F(UiLookTest, ButtonsTogglesFillsAndGroupsLookTheirState) {
    engine->RunFrame();
    Press(CentreOf("Pressed"));  // held down: not released
    engine->RunFrames(2);
    EXPECT_EQ(gl::Renderer::TakeGlError(), 0u);
    Save("ui-gallery.png");
    std::vector<uint8_t> pixels = Pixels();
    auto near = [&](const std::string& name, Vec2 offset) {
        return At(pixels, CentreOf(name) + offset);
    };
    // Probed beside the labels, on the buttons' own colour.
    Rgb normal = near("Normal", {0, 25}), pressed = near("Pressed", {0, 25}),
        off = near("Off", {0, 25});
    EXPECT_LT(normal.DistanceTo(Rgb::Of(Green)), 8);
    EXPECT_LT(pressed.g + 25, normal.g) << "a held button is darker";
    Rgb background = Rgb::Of(gl::Renderer::DefaultBackground);
    EXPECT_GT(off.DistanceTo(Rgb::Of(Green)), 40) << "a button that cannot be used is greyed";
    EXPECT_LT(off.DistanceTo(background), normal.DistanceTo(background));

    // The scale factor is 0.5 (1080 wide canvas on 540 pixels): 100 units are 50 pixels.
    Rgb onLeft = near("ToggleOn", {-30, 0}), onRight = near("ToggleOn", {25, 0});
    Rgb offLeft = near("ToggleOff", {-25, 0}), offRight = near("ToggleOff", {30, 0});
    EXPECT_LT(onRight.DistanceTo({255, 255, 255}), 10) << "the knob of an on toggle sits right";
    EXPECT_LT(onLeft.DistanceTo(Rgb::Of(Blue)), 10);
    EXPECT_LT(offLeft.DistanceTo({255, 255, 255}), 10) << "the knob of an off toggle sits left";
    EXPECT_GT(offRight.DistanceTo(Rgb::Of(Blue)), 60) << "an off toggle's track is grey";

    // The radial fill starts at the top and runs clockwise over 70 percent: the right side is
    // filled, the upper left (the last 30 percent) is not.
    EXPECT_LT(near("Radial", {30, 0}).DistanceTo(Rgb::Of(Color::Hex(0xffc93c))), 10);
    EXPECT_LT(near("Radial", {-25, 25}).DistanceTo(background), 6);
    // The bar fills its left 40 percent (280 of 560 units: 112 of 280 pixels from its left).
    EXPECT_LT(near("Bar", {-140 + 100, 0}).DistanceTo(Rgb::Of(Color::Hex(0xff5a5f))), 10);
    EXPECT_LT(near("Bar", {-140 + 125, 0}).DistanceTo(background), 6);

    Rgb faded = near("Faded", {-200, -50});
    EXPECT_LT(faded.DistanceTo(Rgb::Of(Color::Lerp(gl::Renderer::DefaultBackground, Panel, 0.4f))),
              8);
}

// The look of a graphic follows the components and parents it has now, not those it had when
// it was first drawn.
TEST_F(UiLookTest, ALookFollowsComponentsTakenAwayOrAddedAfterItWasDrawn) {
    engine->RunFrame();
    auto probe = [&](const std::string& name) {
        std::vector<uint8_t> pixels = Pixels();
        return At(pixels, CentreOf(name) + Vec2(0, 25));
    };
    ASSERT_GT(probe("Off").DistanceTo(Rgb::Of(Green)), 40);
    ASSERT_LT(probe("Normal").DistanceTo(Rgb::Of(Green)), 8);
    // The switched-off button loses its button: its image is plain green again. Another loses
    // its button, then gets one that cannot be used: greyed.
    CurrentScene().Destroy(CurrentScene().Find("Off")->GetComponent<Button>());
    GameObject* plain = CurrentScene().Find("Pressed");
    CurrentScene().Destroy(plain->GetComponent<Button>());
    engine->RunFrames(2);
    plain->AddComponent<Button>()->SetInteractable(false);
    engine->RunFrames(2);
    EXPECT_LT(probe("Off").DistanceTo(Rgb::Of(Green)), 8) << "a button taken away";
    EXPECT_GT(probe("Pressed").DistanceTo(Rgb::Of(Green)), 40) << "a button added";
}

}  // namespace
