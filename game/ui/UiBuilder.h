#pragma once
// Small builders for the interface content of the game scene: rects placed by anchors, pivot,
// position and size in canvas units (1080 x 1920 reference), plain and rounded images, labels
// and buttons with a label. Layout numbers live with the content that uses them.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::UiBuilder {

struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    engine::Vec2 position{0, 0}, size{100, 100};
};

// Centred on the parent's centre, `position` away from it.
Place Centered(engine::Vec2 position, engine::Vec2 size);
// Fills the parent.
Place Stretched();
// Pinned by its corner to the parent's top-right corner.
Place TopRight(engine::Vec2 offset, engine::Vec2 size);
// Pinned by its bottom edge's middle to the parent's bottom edge's middle.
Place BottomCenter(engine::Vec2 offset, engine::Vec2 size);

namespace Colors {
inline constexpr engine::Color Card = engine::Color::Hex(0x2b2d42);
inline constexpr engine::Color Dim = engine::Color(0, 0, 0, 0.6f);
inline constexpr engine::Color Primary = engine::Color::Hex(0x3ecf6e);
inline constexpr engine::Color Secondary = engine::Color::Hex(0x3a86ff);
inline constexpr engine::Color Danger = engine::Color::Hex(0xef476f);
inline constexpr engine::Color Gold = engine::Color::Hex(0xffc43d);
inline constexpr engine::Color Bar = engine::Color::Hex(0x14151f);
inline constexpr engine::Color Label = engine::Color::White();
}  // namespace Colors

inline constexpr float ButtonHeight = 140;
inline constexpr float TitleSize = 72;
inline constexpr float BodySize = 44;
inline constexpr float SmallSize = 40;

struct LabelledButton {
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
};

engine::RectTransform& Rect(engine::GameObject& object, const Place& place);
// The scene's folder of interface templates, "[InterfaceTemplates]", made on first use.
engine::Transform& TemplateFolder(engine::Scene& scene);
engine::GameObject* Element(engine::Scene& scene, engine::Transform& parent,
                            const std::string& name, const Place& place);
engine::Image* MakeImage(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                         const Place& place, engine::Color color, const std::string& sprite = "");
engine::Text* MakeText(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                       const Place& place, const std::string& text, float fontSize,
                       engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
LabelledButton MakeButton(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                          const Place& place, const std::string& label, engine::Color color,
                          float fontSize = BodySize);
// A full-screen panel under `parent`: a canvas group over a dimmed backdrop, and a centred card
// of `cardSize` (returned through `card`). Starts inactive.
engine::CanvasGroup* MakeModal(engine::Scene& scene, engine::Transform& parent,
                               const std::string& name, engine::Vec2 cardSize,
                               engine::Transform*& card);

}  // namespace game::UiBuilder
