/*
 * Builds the crush booster's objects in code and hands their references to the handler and the
 * service. Install creates the handler first, then the hammer template, the button and the two
 * panels, each builder filling in the handler fields it is responsible for. It has to run before
 * BoosterService::Init, which picks up `crushBooster` and initialises it with these references.
 * The panels are frames owned by the service, while the text inside belongs to the booster.
 */
#include "game/boosters/BoosterContent.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/boosters/BoosterService.h"
#include "game/ui/InGameLayout.h"
#include "game/ui/UiBuilder.h"

namespace game::BoosterContent {

using namespace engine;
using namespace UiBuilder;

namespace {

constexpr Vec2 BadgeSize{72, 72};

// Serves as the builder for the hammer template: the component sits on the root, with model and
// burst as children.
void BuildHammer(GameObject& object) {
    auto* hammer = object.AddComponent<Hammer>();
    hammer->offset = {0, 0.6f, -0.3f};
    GameObject* model = object.scene().Create("HammerModel", &object.transform());
    model->AddComponent<MeshRenderer>()->SetMesh(MeshKind::Hammer);
    // The renderer draws a system whose name carries "Smash" as a smash burst.
    GameObject* burst = object.scene().Create("SmashParticle", &object.transform());
    auto* particle = burst->AddComponent<ParticleSystem>();
    // Neither playing on awake nor looping, the burst waits for an explicit play and then emits
    // its 24 particles once.
    particle->SetPlayOnAwake(false);
    particle->SetLoop(false);
    particle->SetBurstCount(24);
    particle->SetDurationSeconds(0.5f);
    particle->SetLifetimeSeconds(0.5f);
    hammer->smashParticle = particle;
}

// Bottom centre: the button, a token badge on its top-right corner, the price under its label.
void BuildButton(Scene& scene, Transform& canvas, CrushBoosterHandler& booster,
                 BoosterService& service) {
    (void)service;
    GameObject* holder =
        Element(scene, canvas, "CrushBoosterHolder",
                BottomCenter({0, InGameLayout::BoosterBottom},
                             {InGameLayout::BoosterSize, InGameLayout::BoosterSize}));
    LabelledButton button = MakeButton(scene, holder->transform(), "CrushBoosterButton",
                                       Stretched(), "CRUSH", Colors::Secondary, SmallSize);
    // Label and price share the holder's height: anchors from 0.45 to 1 give the label the upper
    // 55 percent, and the price text below takes 0 to 0.45. A size of 0 adds nothing to the
    // anchored area.
    Rect(button.label->gameObject(),
         {.anchorMin = {0, 0.45f}, .anchorMax = {1, 1}, .size = {0, 0}});
    button.button->onClick.Add(&booster, &CrushBoosterHandler::Use);
    // The holder is the parent of button, price and badge, so Booster hides or slides all of them
    // by acting on this one object.
    booster.boosterButtonHolder = holder;
    booster.boosterButton = button.button;
    booster.costText =
        MakeText(scene, holder->transform(), "CostText",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 0.45f}, .size = {0, 0}}, "", SmallSize);
    // The badge is shifted by 72 / 3 = 24 on both axes from the top-right corner.
    Image* badge =
        MakeImage(scene, holder->transform(), "TokenHolder",
                  TopRight({BadgeSize.x / 3, BadgeSize.y / 3}, BadgeSize), Colors::Gold, "rounded");
    // The badge overlaps the button, and with raycasts off a tap on it can still reach the button.
    badge->SetRaycastTarget(false);
    booster.tokenHolder = &badge->gameObject();
    // As a child of the badge, the count disappears with it when no tokens are left.
    booster.tokenCountText =
        MakeText(scene, badge->transform(), "TokenCountText", Stretched(), "", SmallSize);
}

CanvasGroup* BuildUnlockPanel(Scene& scene, Transform& popUps, CrushBoosterHandler& booster,
                              BoosterService& service) {
    Transform* card = nullptr;
    // MakeModal hands back the frame and sets `card`, the parent for the contents below.
    CanvasGroup* panel = MakeModal(scene, popUps, "BoosterUnlockPanel", {860, 720}, card);
    MakeText(scene, *card, "Title", Centered({0, 250}, {800, 100}), "NEW BOOSTER!", TitleSize);
    // The booster's text has its own object inside the shared frame, so that BoosterService can
    // switch contents without touching the frame or its close button.
    GameObject* content =
        Element(scene, *card, "CrushUnlockContent", Centered({0, 40}, {800, 300}));
    MakeText(scene, content->transform(), "Name", Centered({0, 90}, {780, 80}), "HAMMER",
             TitleSize);
    MakeText(scene, content->transform(), "Body", Centered({0, -50}, {780, 180}),
             "Smash any stack off the board.", BodySize);
    // Inactive until BoosterService::OpenPanel turns on the content of the booster being shown.
    content->SetActive(false);
    booster.unlockPanel = content;
    LabelledButton ok =
        MakeButton(scene, *card, "CloseButton", Centered({0, -250}, {420, ButtonHeight}), "GOT IT",
                   Colors::Primary);
    // Closing goes through the service, which also tells the pop-up service that the panel has
    // gone.
    ok.button->onClick.Add(&service, &BoosterService::CloseUnlockPanel);
    return panel;
}

// No backdrop: while it is open the player taps the stack to smash on the board above it. It
// covers the booster button, which cannot be used meanwhile.
CanvasGroup* BuildInfoPanel(Scene& scene, Transform& popUps, CrushBoosterHandler& booster) {
    GameObject* root =
        Element(scene, popUps, "BoosterInfoPanel",
                BottomCenter({0, InGameLayout::InfoCardBottom}, InGameLayout::InfoCardSize));
    auto* panel = root->AddComponent<CanvasGroup>();
    MakeImage(scene, root->transform(), "Card", Stretched(), Colors::Card, "rounded");
    // The text sits 65 above the card's centre and the cancel button 65 below it.
    GameObject* content =
        Element(scene, root->transform(), "CrushInfoContent", Centered({0, 65}, {860, 110}));
    MakeText(scene, content->transform(), "Body", Stretched(), "Tap a stack to smash it!",
             BodySize);
    content->SetActive(false);
    booster.infoPanel = content;
    LabelledButton cancel =
        MakeButton(scene, root->transform(), "CancelButton",
                   Centered({0, -65}, {360, ButtonHeight - 20}), "CANCEL", Colors::Danger);
    // Cancel calls the booster, not BoosterService::CloseInfoPanel, because it ends the smash mode
    // and not just the panel.
    cancel.button->onClick.Add(&booster, &CrushBoosterHandler::EndCrushBooster);
    root->SetActive(false);
    return panel;
}

}  // namespace

void Install(Scene& scene, GameObject& container) {
    auto* service = container.GetComponentInChildren<BoosterService>();
    GameObject* main = scene.Find("InterfaceCanvas");
    GameObject* popUps = scene.Find("PopUpCanvas");
    // Checked before anything is created, since the lines below use all three without a further
    // test.
    Check(service && main && popUps, "the booster content needs the booster service and canvases");
    // The handler sits on its own object beside the button holder, so hiding the holder while the
    // booster is locked does not deactivate the handler.
    auto* booster =
        scene.Create("CrushBooster", &main->transform())->AddComponent<CrushBoosterHandler>();
    booster->hammerTemplate =
        scene.CreateTemplate("Hammer", BuildHammer, &TemplateFolder(scene))->GetComponent<Hammer>();
    BuildButton(scene, main->transform(), *booster, *service);
    service->crushBooster = booster;
    service->boosterUnlockPanel = BuildUnlockPanel(scene, popUps->transform(), *booster, *service);
    service->boosterInfoPanel = BuildInfoPanel(scene, popUps->transform(), *booster);
}

}  // namespace game::BoosterContent
