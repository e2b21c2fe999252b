/*
 * Creates the canvas and its event system, lays out the top and bottom panels with their contents,
 * and then connects the controls. Panels, labels and controls go through Element, which makes the
 * object and applies a Place to it; the image, text or control component is added afterwards. The
 * button and toggle listeners come last because they need the finished controls and the confetti;
 * they act on the current audio output and on the post-processing state shared outside this scene.
 */
#include "engine/gl/DemoUi.h"

#include "engine/audio/Audio.h"
#include "engine/gl/DemoScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcess.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::gl::DemoUi {

namespace {

// The layout of one element, filled by position in the braces below: lower anchor, upper anchor,
// pivot, position, size. Size is a difference from the span between the anchors, which is why it
// may be negative: -60 on a stretched axis makes the element 60 narrower than its parent.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position, size{100, 100};
};

GameObject* Element(Scene& scene, const std::string& name, Transform& parent, const Place& place) {
    GameObject* object = scene.Create(name, &parent);
    RectTransform& rect = EnsureRectTransform(*object);
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return object;
}

Image* AddImage(GameObject* object, Color color, const std::string& sprite = "rounded") {
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
}

Text* AddLabel(Scene& scene, const std::string& name, Transform& parent, const Place& place,
               const std::string& text, float size,
               TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto* label = Element(scene, name, parent, place)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    return label;
}

// Anchored to the parent's corners with no size difference, so the element covers its parent
// exactly.
const Place Fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

}  // namespace

void Build(Scene& scene) {
    GameObject* root = scene.Create("Canvas");
    root->AddComponent<Canvas>();
    auto* events = scene.Create("EventSystem")->AddComponent<EventSystem>();
    // The pressed button is ignored, so the click sounds the same for all of them.
    events->OnPointerDownOnButton.Add(events->Life(), [](Button*) {
        AudioOutput::Current().Play(AudioClips::Find("click"), 0.8f, false);
    });
    Transform& canvas = root->transform();

    GameObject* top =
        Element(scene, "TopPanel", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 200}});
    AddImage(top, Color::Hex(0x1f2a44, 0.88f));
    // Title and coins cover the same rectangle, 50 in from either side, and are kept apart by
    // their alignment alone. In a panel 1020 wide both run from 50 to 970, so a long title would
    // run into the coins.
    AddLabel(scene, "Title", top->transform(), {{0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-100, 0}},
             "<b>Level 12</b>", 76, TextAlignment::MiddleLeft);
    AddLabel(scene, "Coins", top->transform(), {{0, 0}, {1, 1}, {1, 0.5f}, {-50, 0}, {-100, 0}},
             "250 <sprite=0>", 64, TextAlignment::MiddleRight);

    // Name and colour come from DemoScene's constants, which tests use to find the panel; change
    // them there, not here.
    GameObject* bottom = Element(scene, DemoScene::BottomPanelName, canvas,
                                 {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 420}});
    AddImage(bottom, Color::Hex(DemoScene::BottomPanelColor, 0.92f));
    AddLabel(scene, "Hint", bottom->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 70}},
             "Drag a stack onto the board. Gather <color=#ffd23f>ten</color> of a colour!", 40);
    GameObject* bar = Element(scene, "Progress", bottom->transform(),
                              {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-120, 44}});
    AddImage(bar, Color::Hex(0x0d1424));
    GameObject* fill = Element(scene, "Fill", bar->transform(), Fill);
    AddImage(fill, Color::Hex(0xffc93c));
    // The slider serves as a plain progress display: its value is set once and no listener is
    // attached.
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetValue(0.62f);

    // Measured from the panel's middle, the button runs from -350 to 130 and the sound toggle from
    // 205 to 375, which leaves a gap of 75 and keeps the pair roughly centred.
    GameObject* play = Element(scene, DemoScene::PlayButtonName, bottom->transform(),
                               {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-110, 50}, {480, 150}});
    AddImage(play, Color::Hex(0x3cc47c));
    auto* button = play->AddComponent<Button>();
    AddLabel(scene, "Label", play->transform(), Fill, "<b>Play</b>", 68);

    GameObject* sound = Element(scene, "SoundToggle", bottom->transform(),
                                {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {290, 85}, {170, 84}});
    AddImage(sound, Color::Hex(0x3c9dff));
    auto* toggle = sound->AddComponent<Toggle>();
    // Starts from the current mute state, so building the scene again while muted shows the toggle
    // off. On means not muted, the same inversion as in the listener below.
    toggle->SetIsOnWithoutNotify(!AudioOutput::Current().Muted());
    AddLabel(scene, "SoundLabel", bottom->transform(),
             {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {290, 26}, {220, 40}}, "Sound", 34);

    // The bottom panel reaches from 40 to 460, so the burst starts 20 above its upper edge.
    GameObject* confettiObject = Element(scene, "Confetti", canvas,
                                         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 480}, {10, 10}});
    auto* confetti = confettiObject->AddComponent<ParticleSystem>();
    confetti->SetLifetimeSeconds(2.2f);
    confetti->SetDurationSeconds(0.1f);

    // The captured confetti pointer does not own its object, so the confetti must live as long as
    // the button can be clicked; both hang below the same canvas.
    button->onClick.Add(button->Life(), [confetti] {
        AudioOutput::Current().Play(AudioClips::Find("claim"), 1, false);
        confetti->Play();
        // The present intensity itself serves as the switch: any value above 0 goes to 0, and 0
        // goes to 0.8, so no separate flag can get out of step.
        PostProcess::SetVignetteIntensity(PostProcess::VignetteIntensity() > 0 ? 0.0f : 0.8f);
    });
    toggle->onValueChanged.Add(toggle->Life(),
                               [](bool on) { AudioOutput::Current().SetMuted(!on); });
}

}  // namespace engine::gl::DemoUi
