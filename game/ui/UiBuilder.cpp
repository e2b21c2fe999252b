/*
 * Builds interface elements in layers. A Place describes the rect, Element creates the object and
 * applies it, and MakeImage or MakeText adds the visible component. MakeButton and MakeModal
 * combine these, so a change in Rect or Element reaches everything built here.
 */
#include "game/ui/UiBuilder.h"

namespace game::UiBuilder {

using namespace engine;

Place Centered(Vec2 position, Vec2 size) {
    // Anchors and pivot keep Place's defaults of 0.5, which is what centres the element.
    return {.position = position, .size = size};
}

Place Stretched() {
    // With the anchors in opposite corners, size is what is added to the parent's own size, so 0
    // means an exact fit.
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 0}, .size = {0, 0}};
}

// Negative offsets lead inwards: {-32, -20} lies 32 left of the corner and 20 below it.
Place TopRight(Vec2 offset, Vec2 size) {
    return {.anchorMin = {1, 1},
            .anchorMax = {1, 1},
            .pivot = {1, 1},
            .position = offset,
            .size = size};
}

// A positive y offset lifts the element from the bottom edge.
Place BottomCenter(Vec2 offset, Vec2 size) {
    return {.anchorMin = {0.5f, 0},
            .anchorMax = {0.5f, 0},
            .pivot = {0.5f, 0},
            .position = offset,
            .size = size};
}

RectTransform& Rect(GameObject& object, const Place& place) {
    RectTransform& rect = EnsureRectTransform(object);
    // Anchors and pivot go first, because the size and position set after them are measured
    // against them.
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return rect;
}

GameObject* Element(Scene& scene, Transform& parent, const std::string& name, const Place& place) {
    GameObject* object = scene.Create(name, &parent);
    Rect(*object, place);
    return object;
}

Image* MakeImage(Scene& scene, Transform& parent, const std::string& name, const Place& place,
                 Color color, const std::string& sprite) {
    GameObject* object = Element(scene, parent, name, place);
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
}

Text* MakeText(Scene& scene, Transform& parent, const std::string& name, const Place& place,
               const std::string& text, float fontSize, TextAlignment alignment) {
    GameObject* object = Element(scene, parent, name, place);
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(Colors::Label);
    // Labels let raycasts through, so a press on a button's text still reaches the button.
    label->SetRaycastTarget(false);
    return label;
}

Transform& TemplateFolder(Scene& scene) {
    // Looked up by name, so later calls share the folder the first one created.
    GameObject* folder = scene.Find("[InterfaceTemplates]");
    return (folder ? folder : scene.Create("[InterfaceTemplates]"))->transform();
}

LabelledButton MakeButton(Scene& scene, Transform& parent, const std::string& name,
                          const Place& place, const std::string& label, Color color,
                          float fontSize) {
    Image* image = MakeImage(scene, parent, name, place, color, "rounded");
    // The button sits on the image's own object, so the label, being its child, moves and hides
    // with it.
    auto* button = image->gameObject().AddComponent<Button>();
    Text* text = MakeText(scene, image->transform(), "Label", Stretched(), label, fontSize);
    return {button, text};
}

CanvasGroup* MakeModal(Scene& scene, Transform& parent, const std::string& name, Vec2 cardSize,
                       Transform*& card) {
    Image* backdrop = MakeImage(scene, parent, name, Stretched(), Colors::Dim);
    // The group is on the backdrop, so its alpha covers the card and whatever is put on it.
    auto* group = backdrop->gameObject().AddComponent<CanvasGroup>();
    card = &MakeImage(scene, backdrop->transform(), "Card", Centered({0, 0}, cardSize),
                      Colors::Card, "rounded")
                ->transform();
    // Switching off the backdrop hides the card as well. Callers can still fill the card before
    // the panel is first shown.
    backdrop->gameObject().SetActive(false);
    return group;
}

}  // namespace game::UiBuilder
