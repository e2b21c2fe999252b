/*
 * Builds the game's interface: two canvases, their panels and buttons, and the templates that
 * services copy from later. Install finds the services below the container, checks them, then
 * calls one builder per piece. A builder creates the objects, stores pointers to them in the
 * fields of a service or panel, and points each button's click at a method of that owner, so the
 * owners do the work once the game runs. Services must therefore exist before Install, and the
 * in-game panel must be built before the boss and fail panels that take a reference to it.
 */
#include "game/ui/UiContent.h"

#include "codebase/ui/SettingsPopup.h"
#include "codebase/ui/ToastService.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"
#include "game/boosters/CoinService.h"
#include "game/goals/MoveCounter.h"
#include "game/play/CameraController.h"
#include "game/ui/AudioService.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InGameLayout.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/ParticleService.h"
#include "game/ui/RotateButton.h"
#include "game/ui/SettingsService.h"
#include "game/ui/TopToast.h"
#include "game/ui/UIService.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/WinPanel.h"

namespace game::UiContent {

using namespace engine;
using namespace UiBuilder;

// Above the pop-up canvas (100) and the main canvas (0), so a toast is still seen while a pop-up
// is open.
inline constexpr int ToastCanvasSortOrder = 200;

namespace {

using InGameLayout::Margin;
// Negated because y grows upward from a top anchor: a distance down the screen is a negative
// position.
constexpr float RowTop = -InGameLayout::RowTop;  // the row right under the task bar
// Shared by the settings, retry and quit buttons. The width also enters the sum for settingsX, so
// changing it moves the settings button along.
constexpr Vec2 SideButton{150, InGameLayout::RowHeight};
// Used by both the caption and the coin display, which keeps their lower edges level.
constexpr float CaptionHeight = 120;  // the caption and the coins, in the button row's top

// Both canvases scale in the same way, so a size or position means the same on either. A match of
// 0.5 weighs width and height equally when the screen's shape differs from the reference.
Canvas* MakeCanvas(Scene& scene, const char* name, int sortOrder) {
    auto* canvas = scene.Create(name)->AddComponent<Canvas>();
    canvas->SetReferenceResolution(InGameLayout::ReferenceSize);
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

// Fills the template for a coin picture. It takes no raycasts, so a coin passing over a button
// doesn't swallow the tap.
void BuildCoinImage(GameObject& coin) {
    Rect(coin, Centered({0, 0}, {80, 80}));
    auto* image = coin.AddComponent<Image>();
    image->SetSprite("coin");
    image->SetRaycastTarget(false);
}

// Searches first, so a scene that already has an event system doesn't get a second one.
void EnsureEventSystem(Scene& scene) {
    if (!scene.FindObjectOfType<EventSystem>(true))
        scene.Create("EventSystem")->AddComponent<EventSystem>();
}

// Top right: a dark pill with the coin icon on its left and the number on its right.
void BuildCoinDisplay(Scene& scene, Transform& canvas, CoinService& coins) {
    // The width of 300 is repeated as a number in BuildInGamePanel, where the buttons to the left
    // start from it; change both together.
    GameObject* root =
        Element(scene, canvas, "CoinDisplay", TopRight({-Margin, RowTop}, {300, CaptionHeight}));
    auto* display = root->AddComponent<CoinDisplayer>();
    // One group on the root covers the pill, the icon and the number, so they can be faded as one.
    display->panel = root->AddComponent<CanvasGroup>();
    MakeImage(scene, root->transform(), "Back", Stretched(), Colors::Dim, "rounded")
        ->SetRaycastTarget(false);
    display->coinIcon = MakeImage(
        scene, root->transform(), "CoinIcon",
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {60, 0}, .size = {90, 90}},
        Colors::Label, "coin");
    display->coinIcon->SetRaycastTarget(false);
    // Stretched over the pill, then narrowed by 130 and moved right by 50: in a width of 300 the
    // text runs from 115 to 285. The icon, 90 wide around x = 60, ends at 105, so the two don't
    // overlap.
    display->coinText =
        MakeText(scene, root->transform(), "CoinText",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {50, 0}, .size = {-130, 0}},
                 "0", 56, TextAlignment::MiddleRight);
    // The service gets both the display it updates and the picture it copies. The template's Image
    // is the one BuildCoinImage adds, so that builder must go on adding it.
    coins.coinDisplay = display;
    coins.coinImageTemplate =
        scene.CreateTemplate("CoinImage", BuildCoinImage, &TemplateFolder(scene))
            ->GetComponent<Image>();
}

// MakeModal returns the group that shows or hides the whole dialog and sets `card` to the box
// inside it. Everything visible goes on the card, placed from its centre with y upward: a card 900
// high reaches from -450 to 450.
CanvasGroup* BuildBossStartPanel(Scene& scene, Transform& popUps, InGamePanel& panel) {
    Transform* card = nullptr;
    CanvasGroup* group = MakeModal(scene, popUps, "BossLevelStartPanel", {900, 900}, card);
    MakeText(scene, *card, "Title", Centered({0, 300}, {800, 100}), "BOSS LEVEL", TitleSize);
    MakeText(scene, *card, "Body", Centered({0, 140}, {800, 160}),
             "A tougher board with a big prize.\nReady?", BodySize);
    auto play = MakeButton(scene, *card, "PlayButton", Centered({0, -100}, {600, ButtonHeight}),
                           "PLAY", Colors::Primary, TitleSize * 0.8f);
    // Clicks go to the in-game panel, which also holds the returned group, so one object both
    // reacts to the choice and controls the dialog.
    play.button->onClick.Add(&panel, &InGamePanel::PlayBossLevelClicked);
    auto skip = MakeButton(scene, *card, "NoThanksButton", Centered({0, -300}, {440, ButtonHeight}),
                           "NO THANKS", Colors::Secondary);
    skip.button->onClick.Add(&panel, &InGamePanel::SkipBossLevelClicked);
    // The panel keeps this button and not the play button, so it can change the refusal on its
    // own.
    panel.bossLevelStartNoThanksButton = skip.button;
    return group;
}

// Built like the start dialog, but neither button is stored: they are wired once here, and the
// panel keeps only the returned group.
CanvasGroup* BuildBossQuitPanel(Scene& scene, Transform& popUps, InGamePanel& panel) {
    Transform* card = nullptr;
    CanvasGroup* group = MakeModal(scene, popUps, "BossLevelQuitPanel", {900, 800}, card);
    MakeText(scene, *card, "Title", Centered({0, 260}, {800, 100}), "QUIT BOSS LEVEL?", TitleSize);
    MakeText(scene, *card, "Body", Centered({0, 110}, {800, 120}), "The boss level will be lost.",
             BodySize);
    auto quit = MakeButton(scene, *card, "QuitButton", Centered({0, -80}, {600, ButtonHeight}),
                           "QUIT", Colors::Danger);
    quit.button->onClick.Add(&panel, &InGamePanel::QuitBossLevelClicked);
    auto stay =
        MakeButton(scene, *card, "KeepPlayingButton", Centered({0, -260}, {600, ButtonHeight}),
                   "KEEP PLAYING", Colors::Primary);
    stay.button->onClick.Add(&panel, &InGamePanel::CloseBossQuitPanelClicked);
    return group;
}

// Under the caption, for levels that drive their move limit; hidden.
MoveCounter* BuildMoveCounter(Scene& scene, Transform& panel) {
    // The pivot is the top left corner, so the position is that corner. 136 is the caption's
    // height of 120 plus a gap of 16; a new CaptionHeight needs a new number here.
    Image* back = MakeImage(scene, panel, "MoveCounter",
                            {.anchorMin = {0, 1},
                             .anchorMax = {0, 1},
                             .pivot = {0, 1},
                             .position = {Margin, RowTop - 136},
                             .size = {220, 100}},
                            Colors::Dim, "rounded");
    back->SetRaycastTarget(false);
    auto* counter = back->gameObject().AddComponent<MoveCounter>();
    counter->moveCountText = MakeText(scene, back->transform(), "Moves", Stretched(), "0", 56);
    back->gameObject().SetActive(false);
    return counter;
}

// The row under the task bar: the caption on the left; on the right settings, retry (or quit on
// a boss level, in the same place), then the coin display.
InGamePanel* BuildInGamePanel(Scene& scene, Transform& canvas, Transform& popUps,
                              SettingsService& settings) {
    // Stretched over the canvas, so the corner anchors of its children mean the corners of the
    // screen.
    GameObject* root = Element(scene, canvas, "InGamePanel", Stretched());
    auto* panel = root->AddComponent<InGamePanel>();
    Image* caption = MakeImage(scene, root->transform(), "LevelCaption",
                               {.anchorMin = {0, 1},
                                .anchorMax = {0, 1},
                                .pivot = {0, 1},
                                .position = {Margin, RowTop},
                                .size = {360, CaptionHeight}},
                               Colors::Dim, "rounded");
    caption->SetRaycastTarget(false);
    panel->levelText =
        MakeText(scene, caption->transform(), "LevelText", Stretched(), "LEVEL 1", 52);
    // Stored even though it starts hidden: the panel needs the pointer to show the counter later.
    panel->moveCounter = BuildMoveCounter(scene, root->transform());
    // Offsets from the right edge, going left: past the margin, the coin display (300) and a gap
    // of 16 comes retry, then after its width of 150 and another 16 comes settings. The right
    // edges thus lie 316 and 482 units beyond the margin. On a width of 1080 this leaves 88 units,
    // less two margins, between settings and the caption.
    const float retryX = -Margin - 300 - 16, settingsX = retryX - SideButton.x - 16;
    auto settingsButton =
        MakeButton(scene, root->transform(), "SettingsButton",
                   TopRight({settingsX, RowTop}, SideButton), "MENU", Colors::Secondary, SmallSize);
    // Opening goes to the service, as does the pop-up's close button, so both ends pass through
    // one object.
    settingsButton.button->onClick.Add(&settings, &SettingsService::Open);
    panel->settingsButton = settingsButton.button;
    auto retry =
        MakeButton(scene, root->transform(), "RetryButton", TopRight({retryX, RowTop}, SideButton),
                   "RETRY", Colors::Secondary, SmallSize);
    retry.button->onClick.Add(panel, &InGamePanel::RetryClicked);
    panel->retryButton = retry.button;
    auto quit =
        MakeButton(scene, root->transform(), "QuitBossLevelButton",
                   TopRight({retryX, RowTop}, SideButton), "QUIT", Colors::Danger, SmallSize);
    quit.button->onClick.Add(panel, &InGamePanel::OpenBossQuitPanelClicked);
    // Starts hidden because it has the same rectangle as retry and would cover it. The panel holds
    // both pointers, so it can swap them.
    quit.button->gameObject().SetActive(false);
    panel->quitBossLevelButton = quit.button;
    // Held by this panel but placed on the pop-up canvas, so they draw over the board's interface
    // and don't vanish if the panel's own object is hidden.
    panel->bossLevelStartPanel = BuildBossStartPanel(scene, popUps, *panel);
    panel->bossLevelQuitPanel = BuildBossQuitPanel(scene, popUps, *panel);
    return panel;
}

// Just above the boosters' row, hidden until every task is done mid-action.
Button* BuildTapToSkip(Scene& scene, Transform& canvas, UIService& ui) {
    // The boosters take the bottom 15 % of 1920, which is 288 units, so a height of 320 leaves a
    // gap of 32 above them.
    auto skip =
        MakeButton(scene, canvas, "TapToSkipButton", BottomCenter({0, 320}, {600, ButtonHeight}),
                   "TAP TO SKIP", Colors::Gold, 56);
    skip.button->onClick.Add(&ui, &UIService::OnTapToSkipClicked);
    skip.button->gameObject().SetActive(false);
    return skip.button;
}

// Sets only the look of a gain text; the words are left to whoever makes a copy. Without raycasts,
// a text floating over a button lets the tap through.
void BuildGainText(GameObject& object) {
    Rect(object, Centered({0, 0}, {300, 80}));
    auto* text = object.AddComponent<Text>();
    text->SetFontSize(56);
    text->SetColor(Colors::Gold);
    text->SetRaycastTarget(false);
}

// Two bursts from the bottom corners of the screen.
std::vector<ParticleSystem*> BuildConfetti(Scene& scene, Transform& canvas) {
    std::vector<ParticleSystem*> systems;
    // The same x serves as both anchors, which pins the object to a point: 0 is the left corner
    // and 1 the right one, whatever the screen's width.
    for (float x : {0.0f, 1.0f}) {
        GameObject* object = Element(scene, canvas, "Confetti",
                                     {.anchorMin = {x, 0}, .anchorMax = {x, 0}, .size = {10, 10}});
        auto* confetti = object->AddComponent<ParticleSystem>();
        confetti->SetBurstCount(60);
        // Emission ends after 1 second and a particle lives 2.5, so the last one is gone at most
        // 3.5 seconds after the start.
        confetti->SetDurationSeconds(1);
        confetti->SetLifetimeSeconds(2.5f);
        systems.push_back(confetti);
    }
    return systems;
}

// Named so the renderer draws it as a trail that follows its object.
void BuildStarTrail(GameObject& object) {
    auto* trail = object.AddComponent<ParticleSystem>();
    // Looping keeps the trail going for as long as its object moves. With a lifetime of 0.4
    // seconds it shows only the last 0.4 seconds of the path.
    trail->SetLoop(true);
    trail->SetLifetimeSeconds(0.4f);
}

// A switch: the background takes the click; the knob sits on a mirrored rail, so the pivot's
// 1 (on) puts it on the right.
codebase::MyToggle* MakeSwitch(Scene& scene, Transform& parent, const char* name, Vec2 position) {
    Image* bg =
        MakeImage(scene, parent, name, Centered(position, {200, 100}), Colors::Bar, "rounded");
    auto* toggle = bg->gameObject().AddComponent<codebase::MyToggle>();
    toggle->bg = bg;
    GameObject* rail = Element(scene, bg->transform(), "Rail", Stretched());
    // The knob stays anchored at the rail's centre and only its pivot changes. At pivot 1 its
    // middle lies 48 units to the left of the centre, which the mirroring turns into 48 to the
    // right; pivot 0 gives the left side. Half the rail is 100 and the knob is 96 wide, so 4 units
    // stay free at the outer end.
    rail->transform().SetLocalScale({-1, 1, 1});
    Image* knob = MakeImage(scene, rail->transform(), "Knob", Centered({0, 0}, {96, 96}),
                            Colors::Label, "circle");
    // Otherwise the knob would take taps meant for the background, which carries the toggle.
    knob->SetRaycastTarget(false);
    toggle->_buttonCircle = &knob->GetRectTransform();
    return toggle;
}

// The popup component sits on the modal's own object, next to the group it controls. The service
// gets its pointer last, when the toggles, buttons and version text are in place.
void BuildSettingsPopup(Scene& scene, Transform& popUps, SettingsService& settings) {
    Transform* card = nullptr;
    CanvasGroup* group = MakeModal(scene, popUps, "SettingsPopup", {800, 1000}, card);
    auto* popup = group->gameObject().AddComponent<codebase::SettingsPopup>();
    popup->canvasGroup = group;
    MakeText(scene, *card, "Title", Centered({0, 400}, {700, 100}), "SETTINGS", TitleSize);
    // A label and its switch share one y. The label spans x from -310 to 50 and the switch from
    // 100 to 300, so a longer label has little room to grow.
    MakeText(scene, *card, "SoundLabel", Centered({-130, 220}, {360, 100}), "SOUND", BodySize,
             TextAlignment::MiddleLeft);
    popup->soundToggle = MakeSwitch(scene, *card, "SoundToggle", {200, 220});
    MakeText(scene, *card, "HapticLabel", Centered({-130, 60}, {360, 100}), "HAPTICS", BodySize,
             TextAlignment::MiddleLeft);
    popup->hapticToggle = MakeSwitch(scene, *card, "HapticToggle", {200, 60});
    auto privacy =
        MakeButton(scene, *card, "PrivacyButton", Centered({0, -130}, {500, ButtonHeight}),
                   "PRIVACY", Colors::Secondary);
    privacy.button->onClick.Add(popup, &codebase::SettingsPopup::TOSClicked);
    auto close = MakeButton(scene, *card, "CloseButton", Centered({0, -310}, {500, ButtonHeight}),
                            "CLOSE", Colors::Primary);
    close.button->onClick.Add(&settings, &SettingsService::Close);
    popup->version =
        MakeText(scene, *card, "Version", Centered({0, -440}, {700, 60}), "v", SmallSize);
    settings.settingsPopup = popup;
}

// The generated clips, several events sharing one.
void AssignClips(AudioService& audio) {
    // Clips are found by name, so renaming one means changing it here. Grab, drop and stack
    // transfer share "tile_hop": replacing that clip changes all three sounds.
    audio.winSound = AudioClips::Find("win");
    audio.clickSound = AudioClips::Find("click");
    audio.grabSound = AudioClips::Find("tile_hop");
    audio.dropSound = AudioClips::Find("tile_hop");
    audio.taskAchievedSound = AudioClips::Find("coin");
    audio.stackTransferSound = AudioClips::Find("tile_hop");
    audio.claimSound = AudioClips::Find("claim");
    audio.butterflyRevealSound = AudioClips::Find("combo");
    audio.hammerSound = AudioClips::Find("hammer_smash");
}

// A canvas of its own over everything, whose first child is a strip along the top edge.
void BuildToastCanvas(GameObject& canvas) {
    // Repeats the settings of MakeCanvas, because here the object already exists and only needs
    // its components. Keep the two alike, or toasts will scale differently from the rest of the
    // interface.
    auto* c = canvas.AddComponent<Canvas>();
    c->SetReferenceResolution(InGameLayout::ReferenceSize);
    c->SetMatchWidthOrHeight(0.5f);
    c->SetSortOrder(ToastCanvasSortOrder);
    // Anchors from 0 to 1 with a size of 0 make the strip as wide as the canvas and zero high. It
    // must stay the first object created here to remain the first child.
    Rect(*canvas.scene().Create("Holder", &canvas.transform()),
         {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
}

void BuildTopToast(GameObject& object) {
    // A toast has no size of its own: it fills whatever parent it is put under.
    RectTransform& rect = Rect(object, Stretched());
    object.AddComponent<Image>()->SetColor(Color::Hex(0x1d1e2c, 0.92f));
    auto* toast = object.AddComponent<TopToast>();
    toast->rect = &rect;
    // Insets of 130 at the left and right and 20 above and below; on a toast 1080 wide the text
    // gets 820.
    toast->label =
        MakeText(object.scene(), object.transform(), "Label",
                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-260, -40}}, "", BodySize);
}

// Hands over templates only; no toast appears until the service makes copies.
void InstallToasts(Scene& scene, codebase::ToastService& toasts) {
    toasts.canvasTemplate =
        scene.CreateTemplate("ToastCanvas", BuildToastCanvas, &TemplateFolder(scene));
    toasts.toastTemplate = scene.CreateTemplate("TopToast", BuildTopToast, &TemplateFolder(scene))
                               ->GetComponent<TopToast>();
}

}  // namespace

// Call it once per scene: only the event system is looked for first, so a second call would add
// another pair of canvases.
void Install(Scene& scene, GameObject& container) {
    EnsureEventSystem(scene);
    Canvas* main = MakeCanvas(scene, "InterfaceCanvas", MainCanvasSortOrder);
    Canvas* popUps = MakeCanvas(scene, "PopUpCanvas", PopUpCanvasSortOrder);
    auto* ui = container.GetComponentInChildren<UIService>();
    auto* settings = container.GetComponentInChildren<SettingsService>();
    auto* coins = container.GetComponentInChildren<CoinService>();
    auto* particles = container.GetComponentInChildren<ParticleService>();
    auto* audio = container.GetComponentInChildren<AudioService>();
    auto* toasts = container.GetComponentInChildren<codebase::ToastService>();
    // These six are dereferenced below without further tests, so a missing one has to stop here.
    Check(ui && settings && coins && particles && audio && toasts,
          "the interface content needs the interface, settings, coin, particle, sound and toast "
          "services");
    BuildCoinDisplay(scene, main->transform(), *coins);
    ui->mainCanvas = main;
    ui->gainTextTemplate = scene.CreateTemplate("GainText", BuildGainText, &TemplateFolder(scene))
                               ->GetComponent<Text>();
    ui->inGamePanel = BuildInGamePanel(scene, main->transform(), popUps->transform(), *settings);
    ui->tapToSkipButton = BuildTapToSkip(scene, main->transform(), *ui);
    ui->confetti = BuildConfetti(scene, main->transform());
    // The camera controller is optional, unlike the services: without one there is nothing to
    // turn, and the rotate button is left out.
    if (auto* camera = container.GetComponentInChildren<CameraController>())
        RotateButton::Build(scene, main->transform(), *camera);
    ui->winPanel = BuildWinPanel(scene, popUps->transform());
    // Dereferences the in-game panel, so the assignment to ui->inGamePanel has to come earlier.
    ui->failPanel = BuildFailPanel(scene, popUps->transform(), *ui->inGamePanel);
    BuildSettingsPopup(scene, popUps->transform(), *settings);
    AssignClips(*audio);
    InstallToasts(scene, *toasts);
    particles->starTrailTemplate =
        scene.CreateTemplate("StarTrail", BuildStarTrail, &TemplateFolder(scene))
            ->GetComponent<ParticleSystem>();
}

}  // namespace game::UiContent
