// The win, boss win and fail panels of the game scene, and the content of the quest bars.
#include <memory>

#include "codebase/ui/MultiplierPalette.h"
#include "engine/ui/Slider.h"
#include "game/ui/BossWinPanel.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/QuestCondition.h"
#include "game/ui/QuestSlider.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiContent.h"
#include "game/ui/WinPanel.h"

namespace game::UiContent {

using namespace engine;
using namespace UiBuilder;

namespace {

constexpr Vec2 WideButton{620, ButtonHeight};

// Each call makes a new condition. The text keeps its [amount] mark as written here; the number
// itself travels separately in amountToMetCondition.
std::shared_ptr<LevelCondition> Condition(ConditionType type, int amount, const char* text,
                                          int prize) {
    auto condition = std::make_shared<LevelCondition>();
    condition->conditionType = type;
    condition->amountToMetCondition = amount;
    condition->conditionDescription = text;
    condition->prize = prize;
    return condition;
}

// Bar 0 counts wins and starts over once its last step is paid; bar 1 points at level numbers
// ahead and keeps repeating its last, longest step.
void FillQuestConditions(QuestSlider& wins, QuestSlider& reach) {
    wins.isInLoop = true;
    wins.SetConditions({Condition(ConditionType::PlayLevel, 3, "Win [amount] levels", 20),
                        Condition(ConditionType::PlayLevel, 5, "Win [amount] levels", 40),
                        Condition(ConditionType::PlayLevel, 10, "Win [amount] levels", 100)});
    reach.isInLoop = false;
    reach.SetConditions({Condition(ConditionType::ReachLevel, 5, "Reach level [amount]", 50),
                         Condition(ConditionType::ReachLevel, 10, "Reach level [amount]", 100),
                         Condition(ConditionType::ReachLevel, 20, "Reach level [amount]", 250)});
}

// Builds one quest bar without any steps; FillQuestConditions supplies them afterwards. The bar,
// 700 wide and centred at -60, spans -410 to 290, which leaves the prize icon (315 to 405) its own
// column inside the 820 wide root.
QuestSlider* BuildQuestSlider(Scene& scene, Transform& card, const char* name, float y) {
    GameObject* root = Element(scene, card, name, Centered({0, y}, {820, 170}));
    auto* slider = root->AddComponent<QuestSlider>();
    Transform& t = root->transform();
    slider->definitionText = MakeText(scene, t, "Definition", Centered({-60, 50}, {700, 60}), "",
                                      SmallSize, TextAlignment::MiddleLeft);
    Image* bar =
        MakeImage(scene, t, "Bar", Centered({-60, -30}, {700, 56}), Colors::Bar, "rounded");
    // The slider sits on the bar's own object and the fill is that object's child, so the
    // stretched fill is measured against the bar and not against the whole quest row.
    slider->prizeSlider = bar->gameObject().AddComponent<Slider>();
    Image* fill =
        MakeImage(scene, bar->transform(), "Fill", Stretched(), Colors::Primary, "rounded");
    fill->SetRaycastTarget(false);
    slider->prizeSlider->SetFillRect(&fill->GetRectTransform());
    // Has the bar's place and size but hangs from the root, so the count lies over the bar without
    // being part of the slider. "0/1" is only a starting text.
    slider->progressText =
        MakeText(scene, t, "Progress", Centered({-60, -30}, {700, 56}), "0/1", SmallSize);
    slider->prizeIcon =
        MakeImage(scene, t, "PrizeIcon", Centered({360, -10}, {90, 90}), Colors::Label, "coin");
    slider->prizeIcon->SetRaycastTarget(false);
    slider->prizeAmountText =
        MakeText(scene, t, "PrizeAmount", Centered({360, -78}, {160, 50}), "0", SmallSize);
    return slider;
}

// Five cells, the big multiplier in the middle, and a pin sweeping over them.
codebase::MultiplierPalette* BuildPalette(Scene& scene, Transform& card, float y) {
    GameObject* root = Element(scene, card, "Palette", Centered({0, y}, {820, 240}));
    auto* palette = root->AddComponent<codebase::MultiplierPalette>();
    palette->multiplierIndicatorText =
        MakeText(scene, root->transform(), "Indicator", Centered({0, 80}, {300, 70}), "x2", 56);
    palette->multiplierIndicatorText->SetColor(Colors::Gold);
    Image* bar = MakeImage(scene, root->transform(), "Bar", Centered({0, -40}, {800, 120}),
                           Colors::Bar, "rounded");
    palette->paletteRect = &bar->GetRectTransform();
    struct CellLook {
        int multiplier;
        Color color;
    };
    const CellLook cells[] = {{2, Colors::Secondary},
                              {3, Colors::Primary},
                              {5, Colors::Danger},
                              {3, Colors::Primary},
                              {2, Colors::Secondary}};
    // Centres of the cells, left to right: -320, -160, 0, 160, 320. A cell is 150 wide and the
    // step 160, so neighbours are 10 apart and the outer edges at -395 and 395 stay within the 800
    // wide bar. Another number of cells needs a new start, step or bar width.
    float x = -320;
    for (const CellLook& look : cells) {
        Image* image = MakeImage(scene, bar->transform(), "Cell", Centered({x, 0}, {150, 110}),
                                 look.color, "rounded");
        image->SetRaycastTarget(false);
        auto* cell = image->gameObject().AddComponent<codebase::MultiplierCell>();
        cell->multiplierImage = image;
        cell->multiplierText =
            MakeText(scene, image->transform(), "Text", Stretched(), "", BodySize);
        cell->multiplier = look.multiplier;
        // The list is filled in the order the cells stand, from left to right.
        palette->cellList.push_back(cell);
        x += 160;
    }
    // Made after the cells so that it comes later among the bar's children. It is a child of the
    // bar as they are, so its x can be compared directly with theirs: at 0 it points at the x5
    // cell. Its height of 150 lets it stick out 15 above and below the bar.
    Image* pin =
        MakeImage(scene, bar->transform(), "Pin", Centered({0, 0}, {16, 150}), Colors::Label);
    pin->SetRaycastTarget(false);
    palette->pin = &pin->GetRectTransform();
    return palette;
}

BossWinPanel* BuildBossWinPanel(Scene& scene, Transform& popUps) {
    GameObject* root = Element(scene, popUps, "BossWinPanel", Stretched());
    auto* panel = root->AddComponent<BossWinPanel>();
    Transform* card = nullptr;
    // MakeModal sets card through its reference parameter. Until then the pointer is null, so
    // nothing can be placed on the card before this call.
    panel->bossWinCanvas = MakeModal(scene, root->transform(), "BossWinCanvas", {900, 1000}, card);
    MakeText(scene, *card, "Title", Centered({0, 360}, {800, 100}), "BOSS DEFEATED!", TitleSize);
    Image* icon =
        MakeImage(scene, *card, "CoinIcon", Centered({0, 130}, {220, 220}), Colors::Label, "coin");
    icon->SetRaycastTarget(false);
    panel->coinIcon = &icon->transform();
    // "+0" stands only until OpenPanel writes the actual prize.
    panel->coinText =
        MakeText(scene, *card, "CoinText", Centered({0, -60}, {500, 90}), "+0", TitleSize);
    auto claim = MakeButton(scene, *card, "ClaimButton", Centered({0, -300}, WideButton), "CLAIM",
                            Colors::Primary, TitleSize * 0.8f);
    claim.button->onClick.Add(panel, &BossWinPanel::ClaimClicked);
    panel->claimButton = claim.button;
    return panel;
}

}  // namespace

WinPanel* BuildWinPanel(Scene& scene, Transform& popUps) {
    GameObject* root = Element(scene, popUps, "WinPanel", Stretched());
    auto* panel = root->AddComponent<WinPanel>();
    Transform* card = nullptr;
    panel->winCanvas = MakeModal(scene, root->transform(), "WinCanvas", {900, 1500}, card);
    // The wobble moves the emoji's anchors between its holder's centre and bottom: a holder of no
    // size keeps it in place.
    GameObject* holder = Element(scene, *card, "EmojiHolder", Centered({0, 580}, {0, 0}));
    panel->emoji = MakeImage(scene, holder->transform(), "Emoji", Centered({0, 0}, {200, 200}),
                             Colors::Gold, "star");
    panel->emoji->SetRaycastTarget(false);
    MakeText(scene, *card, "Title", Centered({0, 420}, {820, 100}), "LEVEL COMPLETE!", TitleSize);
    // The rows are stacked by hand: a quest bar is 170 high, so the two cover 155 to 325 and -45
    // to 125, and the palette below, 240 high at -170, covers -290 to -50. Moving or enlarging one
    // of them means checking its neighbours.
    QuestSlider* wins = BuildQuestSlider(scene, *card, "WinsQuest", 240);
    QuestSlider* reach = BuildQuestSlider(scene, *card, "ReachQuest", 40);
    FillQuestConditions(*wins, *reach);
    // The order counts: wins is bar 0 and reach is bar 1.
    panel->questSliders = {wins, reach};
    panel->palette = BuildPalette(scene, *card, -170);
    // This label, like those of the next two buttons, starts empty; the panel receives the label
    // next to the button so that it can write the text itself.
    auto rewarded = MakeButton(scene, *card, "RewardedClaimButton", Centered({0, -420}, WideButton),
                               "", Colors::Primary, 56);
    rewarded.button->onClick.Add(panel, &WinPanel::RewardedClaimClicked);
    panel->rewardedClaimButton = rewarded.button;
    panel->rewardedClaimButtonText = rewarded.label;
    auto claim = MakeButton(scene, *card, "ClaimButton", Centered({0, -600}, {420, ButtonHeight}),
                            "", Colors::Secondary);
    claim.button->onClick.Add(panel, &WinPanel::ClaimClicked);
    panel->claimButton = claim.button;
    panel->claimButtonText = claim.label;
    auto next = MakeButton(scene, *card, "NextLevelButton", Centered({0, -500}, WideButton), "",
                           Colors::Primary, 56);
    next.button->onClick.Add(panel, &WinPanel::NextLevelClicked);
    panel->nextLevelButton = next.button;
    panel->nextLevelButtonText = next.label;
    // Built under popUps, beside the win panel and not inside its card, so hiding the win canvas
    // does not hide the boss panel too.
    panel->bossWinPanel = BuildBossWinPanel(scene, popUps);
    return panel;
}

namespace {

// A kind of fail: its title and, where it fits, the one continue that helps with it.
GameObject* FailKind(Scene& scene, Transform& card, const char* name, const char* title) {
    GameObject* kind = Element(scene, card, name, Stretched());
    MakeText(scene, kind->transform(), "Title", Centered({0, 450}, {820, 100}), title, TitleSize);
    // The three kinds fill the same card and put their titles at the same height, so they all
    // start inactive; two shown together would print one title over the other.
    kind->SetActive(false);
    return kind;
}

// A continue button: what it does on the left, its price on the right.
LabelledButton PricedButton(Scene& scene, Transform& parent, const char* name, const char* label,
                            Text*& price) {
    // The price comes back through the reference, which lets callers pass a field of the panel and
    // have it filled here. The button is a child of its fail kind and so appears and disappears
    // with it.
    auto button =
        MakeButton(scene, parent, name, Centered({0, -80}, WideButton), label, Colors::Primary);
    // Label and price share the button's width by anchors: of 620 units the label gets the left 60
    // percent, 372, and the price the remaining 248. With a size of zero both follow the button if
    // its size changes.
    Rect(button.label->gameObject(), {.anchorMin = {0, 0}, .anchorMax = {0.6f, 1}, .size = {0, 0}});
    price = MakeText(scene, button.button->transform(), "Price",
                     {.anchorMin = {0.6f, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, "", BodySize);
    return button;
}

}  // namespace

FailPanel* BuildFailPanel(Scene& scene, Transform& popUps, InGamePanel& inGame) {
    GameObject* root = Element(scene, popUps, "FailPanel", Stretched());
    auto* panel = root->AddComponent<FailPanel>();
    // A plain pointer to a panel built elsewhere: it has to exist before this one and stay alive
    // as long as this one uses it.
    panel->inGamePanel = &inGame;
    Transform* card = nullptr;
    panel->failCanvas = MakeModal(scene, root->transform(), "FailCanvas", {900, 1100}, card);

    panel->outOfSpaceFail = FailKind(scene, *card, "OutOfSpace", "OUT OF SPACE!");
    Transform& space = panel->outOfSpaceFail->transform();
    // Centred at 350 and 60 high, this line ends at 320, exactly where taskPanelPoint lies, so the
    // copied task bar hangs directly beneath it.
    MakeText(scene, space, "Left", Centered({0, 350}, {820, 60}), "Still to collect:", SmallSize);
    auto playOn = PricedButton(scene, space, "PlayOnButton", "PLAY ON", panel->playOnCostText);
    playOn.button->onClick.Add(panel, &FailPanel::PlayOnClicked);
    panel->playOnButton = playOn.button;
    MakeText(scene, space, "PlayOnHint", Centered({0, -180}, {820, 60}),
             "Clears the lowest stacks off the board", SmallSize);

    panel->outOfMovesFail = FailKind(scene, *card, "OutOfMoves", "OUT OF MOVES!");
    auto addMove = PricedButton(scene, panel->outOfMovesFail->transform(), "AddMoveButton",
                                "+MOVES", panel->addMoveCostText);
    addMove.button->onClick.Add(panel, &FailPanel::AddMoveClicked);
    panel->addMoveButton = addMove.button;

    panel->timeUpFail = FailKind(scene, *card, "TimeUp", "TIME'S UP!");
    auto addTime = PricedButton(scene, panel->timeUpFail->transform(), "AddTimeButton", "+TIME",
                                panel->addTimeCostText);
    addTime.button->onClick.Add(panel, &FailPanel::AddTimeClicked);
    panel->addTimeButton = addTime.button;

    // The copy of the task bar hangs from this point: its pivot is its top edge's middle.
    panel->taskPanelPoint =
        &Element(scene, *card, "TaskPanelPoint", Centered({0, 320}, {800, 0}))->transform();
    auto retry = MakeButton(scene, *card, "RetryButton", Centered({0, -380}, WideButton), "RETRY",
                            Colors::Danger);
    retry.button->onClick.Add(panel, &FailPanel::RetryClicked);
    panel->retryButton = retry.button;
    // Skip and retry have the same place and size, so only one of them should be visible at a
    // time. Neither is hidden here; the panel gets pointers to both.
    auto skip = MakeButton(scene, *card, "SkipLevelButton", Centered({0, -380}, WideButton),
                           "SKIP LEVEL", Colors::Danger);
    skip.button->onClick.Add(panel, &FailPanel::ContinueClicked);
    panel->skipLevelButton = skip.button;
    return panel;
}

}  // namespace game::UiContent
