/*
 * Builds the tutorial's interface objects in code and hands them to TutorialService. Install finds
 * the service and the camera controller, makes the canvas, fills it with the instruction panel and
 * the rotation text, and registers the hand and arrow templates that the service copies at run
 * time. The pictures and texts made here ignore raycasts, so the drags and taps that the tutorial
 * asks for reach what lies beneath them.
 */
#include "game/tutorial/TutorialContent.h"

#include "engine/core/Error.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameContent.h"
#include "game/play/CameraController.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/RotateButton.h"
#include "game/ui/UiBuilder.h"

namespace game::TutorialContent {

using namespace engine;
using namespace UiBuilder;

namespace {

constexpr Color ArrowColor = Color::Hex(0xffc43d);
constexpr Vec2 HandSize{230, 230};
// Where the fingertip is in the hand picture (0 to 1 from the lower left): the hand object's
// position is the point it shows.
constexpr Vec2 Fingertip{0.40f, 0.97f};
constexpr Vec2 ArrowSize{90, 120};

// The hand object has no size of its own and sits exactly on the target point, while the picture
// hangs from it by its pivot. At 230 x 230 the fingertip is 92 units from the picture's left edge
// and 223.1 from its bottom.
void BuildHand(GameObject& object) {
    Rect(object, Centered({0, 0}, {0, 0}));
    auto* hand = object.AddComponent<TutoHand>();
    hand->fade = object.AddComponent<CanvasGroup>();
    hand->fade->SetBlocksRaycasts(false);
    hand->handImage = MakeImage(object.scene(), object.transform(), "HandImage",
                                {.pivot = Fingertip, .size = HandSize}, Colors::Label, "hand");
    hand->handImage->SetRaycastTarget(false);
}

// Points down at rotation 0, its tip on the object's position.
void BuildArrow(GameObject& object) {
    // The pivot at the middle of the bottom edge keeps the tip in place when ShowArrow rotates the
    // arrow.
    Rect(object, {.pivot = {0.5f, 0}, .size = ArrowSize});
    auto* image = object.AddComponent<Image>();
    image->SetSprite("arrow");
    image->SetColor(ArrowColor);
    image->SetRaycastTarget(false);
}

// The scale factor of this canvas is what PositionSpaces uses for canvas points. On a 1080 x 1920
// screen it is 1.
Canvas* MakeTutorialCanvas(Scene& scene) {
    auto* canvas = scene.Create("TutorialCanvas")->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortOrder(TutorialCanvasSortOrder);
    return canvas;
}

// The task bar's place, 60 to 300 units from the top: free while the first tutorial runs.
void BuildPanel(Scene& scene, Canvas& canvas, TutorialService& tutorials) {
    GameObject* panel = Element(scene, canvas.transform(), "TutorialPanel", Stretched());
    tutorials.tutorialPanel = panel->AddComponent<CanvasGroup>();
    tutorials.tutorialPanel->SetBlocksRaycasts(false);
    // Hung from the top edge with its pivot there, the panel covers 70 to 290 units from the top.
    Image* back = MakeImage(scene, panel->transform(), "TutorialTextPanel",
                            {.anchorMin = {0.5f, 1},
                             .anchorMax = {0.5f, 1},
                             .pivot = {0.5f, 1},
                             .position = {0, -70},
                             .size = {980, 220}},
                            Color::Hex(0x1d1e2c, 0.82f), "rounded");
    back->SetRaycastTarget(false);
    tutorials.tutorialTextPanel = &back->GetRectTransform();
    // Stretched over the panel, with the negative size as a margin: 980 x 220 leaves 900 x 180 for
    // the text.
    tutorials.tutorialText =
        MakeText(scene, back->transform(), "TutorialText",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-80, -40}}, "", 56);
    tutorials.tutorialText->SetRaycastTarget(false);
    // The text panel starts inactive, and OpenText activates it for the first phase that has text.
    back->gameObject().SetActive(false);
    tutorials.arrowHolder = &Element(scene, panel->transform(), "Arrows", Stretched())->transform();
    panel->SetActive(false);
}

// Left of the rotate button and above the booster row.
void BuildRotateTutorial(Scene& scene, Canvas& canvas, TutorialService& tutorials) {
    const Place place{
        .anchorMin = {1, 0},
        .anchorMax = {1, 0},
        .pivot = {1, 0},
        .position = {-RotateButton::Right - RotateButton::Size - 24, RotateButton::Bottom + 20},
        .size = {620, 110}};
    Image* back = MakeImage(scene, canvas.transform(), "RotateTutorialBackground", place,
                            Color::Hex(0x1d1e2c, 0.82f), "rounded");
    back->SetRaycastTarget(false);
    tutorials.rotateTutoTextBackground = back->gameObject().AddComponent<CanvasGroup>();
    tutorials.rotateTutoTextBackground->SetBlocksRaycasts(false);
    back->gameObject().SetActive(false);
    // Placed over the background as its sibling, not its child, because the rotation tutorial
    // scales the text and fades the background separately.
    tutorials.rotateTutoText = MakeText(scene, canvas.transform(), "RotateTutorialText", place,
                                        TutorialService::RotateText, 50);
    tutorials.rotateTutoText->SetRaycastTarget(false);
    tutorials.rotateTutoText->gameObject().SetActive(false);
}

}  // namespace

void Install(Scene& scene, GameObject& container) {
    auto* tutorials = container.GetComponentInChildren<TutorialService>();
    auto* camera = container.GetComponentInChildren<CameraController>();
    // The camera is needed later for world points: the hand's path and the arrow over the target
    // cell both go through it.
    Check(tutorials && camera && camera->mainCamera,
          "the tutorial content needs the tutorial service and the board camera");
    tutorials->isTutorialsDisabled = false;
    // May be empty when the level could not be read; the service then skips the first tutorial.
    tutorials->firstTuto = LoadGameContent().tutorialLevel;
    tutorials->mainCamera = camera->mainCamera;
    Canvas* canvas = MakeTutorialCanvas(scene);
    tutorials->tutorialCanvas = canvas;
    BuildPanel(scene, *canvas, *tutorials);
    BuildRotateTutorial(scene, *canvas, *tutorials);
    // Without a rotate button the arrow point stays unset, and the rotation tutorial runs without
    // its arrow.
    if (camera->rotateButton) tutorials->rotateButtonArrowPoint = camera->rotateButton->arrowPoint;
    // Templates are only copied from: StartTutorial makes one hand for each tutorial, ShowArrow
    // one arrow for each entry, and both activate their copy.
    tutorials->handTemplate =
        scene.CreateTemplate("TutorialHand", BuildHand, &TemplateFolder(scene))
            ->GetComponent<TutoHand>();
    tutorials->arrowTemplate =
        scene.CreateTemplate("TutorialArrow", BuildArrow, &TemplateFolder(scene))
            ->GetComponent<Image>();
}

}  // namespace game::TutorialContent
