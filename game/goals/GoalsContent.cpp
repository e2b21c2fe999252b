/*
 * Builds the task bar's scene objects in code and hands them to the task service.
 * InstallGoalsContent creates the canvas with its panel and icon holder, then an icon template
 * through BuildTaskDisplay, then the particle burst for butterflies. Element is the shared step
 * that makes a sized, placed child. The service receives plain pointers to scene objects, so these
 * have to outlive its use of them.
 */
#include "game/goals/GoalsContent.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Butterfly.h"
#include "game/goals/TaskService.h"
#include "game/ui/InGameLayout.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr float IconSize = 170;
constexpr int TaskCanvasSortOrder = 10;

RectTransform& Element(GameObject& parent, const char* name, Vec2 size,
                       Vec2 anchoredPosition = {0, 0}) {
    // The object is created under its parent before it is placed, so the position counts relative
    // to that parent.
    GameObject* object = parent.scene().Create(name, &parent.transform());
    RectTransform& rect = engine::EnsureRectTransform(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

// A hexagonal icon tinted with its colour, the colour's symbol on it, the count at its lower
// right, and the tick over it once the task is done.
void BuildTaskDisplay(GameObject& object) {
    // Runs as the builder of the icon template, and stores each part it makes in the TaskDisplay
    // so that the parts can be reached without a search by name.
    engine::EnsureRectTransform(object).SetSizeDelta({IconSize, IconSize});
    auto* display = object.AddComponent<TaskDisplay>();
    display->image = Element(object, "Icon", {150, 150}).gameObject().AddComponent<engine::Image>();
    display->image->SetSprite("task-hex");
    display->image->SetPreserveAspect(true);
    // The symbol is a child of the hexagon, not of the whole icon, so it moves along with the
    // hexagon. Only its tint is set here, no sprite.
    display->symbolImage = Element(display->image->gameObject(), "Symbol", {70, 70})
                               .gameObject()
                               .AddComponent<engine::Image>();
    display->symbolImage->SetColor(Color(1, 1, 1, 0.9f));
    display->remainingText = Element(object, "Remaining", {120, 70}, {45, -60})
                                 .gameObject()
                                 .AddComponent<engine::Text>();
    display->remainingText->SetFontSize(54);
    display->remainingText->SetAlignment(engine::TextAlignment::MiddleRight);
    GameObject& check = Element(object, "Check", {90, 90}, {45, -55}).gameObject();
    check.AddComponent<engine::Image>()->SetSprite("task-check");
    // Hidden from the start, so a new icon shows its count without the tick.
    check.SetActive(false);
    display->check = &check;
}

}  // namespace

void InstallGoalsContent(engine::Scene& scene, TaskService& taskService) {
    GameObject* canvasObject = scene.Create("TaskCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(InGameLayout::ReferenceSize);
    canvas->SetMatchWidthOrHeight(0);
    canvas->SetSortOrder(TaskCanvasSortOrder);

    RectTransform& panel = Element(*canvasObject, "TaskPanel", {0, InGameLayout::TaskBarHeight});
    // The anchors span the parent's top edge, so the width of 0 given above means no difference
    // from the canvas width. With the pivot at the top, the negative offset below pushes the whole
    // bar down by TaskBarTop.
    panel.SetAnchors({0, 1}, {1, 1});
    panel.SetPivot({0.5f, 1});
    panel.SetAnchoredPosition({0, -InGameLayout::TaskBarTop});
    panel.gameObject().AddComponent<engine::Image>()->SetColor(Color(0.09f, 0.1f, 0.14f, 0.72f));
    RectTransform& holder = Element(panel.gameObject(), "TaskHolder", {0, IconSize});

    engine::Transform* folder = &scene.Create("[TaskTemplates]")->transform();
    // The template sits in a folder outside the canvas, apart from the holder meant for the
    // displayed icons.
    GameObject* iconTemplate = scene.CreateTemplate("TaskDisplay", BuildTaskDisplay, folder);

    GameObject* burst = scene.Create("ButterflyBurst");
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->SetBurstCount(14);
    particles->SetDurationSeconds(0.4f);
    particles->SetLifetimeSeconds(0.8f);
    particles->SetStartColor(Color::Hex(0xF4EEFF));

    taskService.taskCanvas = canvas;
    taskService.taskPanel = &panel;
    taskService.taskDisplayHolder = &holder.transform();
    taskService.taskDisplayTemplate = iconTemplate->GetComponent<TaskDisplay>();
    // The butterfly is looked up and not built, so the scene must already contain one when this
    // runs; an inactive one will do.
    taskService.butterflyTemplate = scene.FindObjectOfType<Butterfly>(/*includeInactive=*/true);
    taskService.butterflyParticle = particles;
    taskService.colorlessTaskSprite = "task-any";
    taskService.butterflyTaskSprite = "task-butterfly";
    taskService.immovableBallTaskSprite = "task-ball";
}

}  // namespace game
