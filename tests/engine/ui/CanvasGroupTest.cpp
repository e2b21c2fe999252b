/*
 * Checks how nested canvas groups combine into one alpha, one interactable state and one raycast
 * state for the button below them. The fixture builds a single hierarchy with an outer and an
 * inner group, and the tests change the settings on it. Each combination is read in several ways:
 * through the static queries on CanvasGroup, through the button and its image, and through the
 * draw-order walk. These must agree, or what is drawn would differ from what can be clicked.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UiDrawOrder.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// The defaults have no effect on anything below the group, so a case names just the fields it
// changes.
struct GroupSetting {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool enabled = true;
};

// Writes each field, defaults included, so nothing set by an earlier case remains on the shared
// groups.
void ApplyGroup(CanvasGroup& group, const GroupSetting& s) {
    group.SetAlpha(s.alpha);
    group.SetInteractable(s.interactable);
    group.SetBlocksRaycasts(s.blocksRaycasts);
    group.SetIgnoreParentGroups(s.ignoreParentGroups);
    group.SetEnabled(s.enabled);
}

// Canvas > Panel (outer group) > Card (inner group) > Button with its image.
class CanvasGroupTest : public testing_support::UiFixture {
protected:
    CanvasGroupTest() {
        Canvas* canvas = MakeCanvas();
        GameObject* panel = scene().Create("Panel", &canvas->transform());
        outer = panel->AddComponent<CanvasGroup>();
        GameObject* card = scene().Create("Card", &panel->transform());
        inner = card->AddComponent<CanvasGroup>();
        button = MakeButton("Button", card->transform(), {0, 0});
        image = button->GetComponent<Image>();
        // Half transparent, so a test can tell the group's alpha from the image's own: groups of
        // 0.5 and 0.4 give 0.2, and the image ends at 0.1.
        image->SetColor(Color(1, 1, 1, 0.5f));
    }
    CanvasGroup* outer;
    CanvasGroup* inner;
    Button* button;
    Image* image;
};

TEST_F(CanvasGroupTest, GroupsComposeDownTheHierarchy) {
    struct Case {
        GroupSetting outer, inner;
        float alpha;
        bool interactable, blocks;
        const char* why;
    };
    // In the row with ignoreParentGroups the outer group's 0.5 is dropped as well as its lock, so
    // the alpha is the inner 0.5 and not 0.25.
    const Case cases[] = {
        {{}, {}, 1, true, true, "neutral groups"},
        {{.alpha = 0.5f}, {.alpha = 0.4f}, 0.2f, true, true, "alphas multiply"},
        {{.interactable = false}, {}, 1, false, true, "an outer lock reaches the button"},
        {{}, {.interactable = false}, 1, false, true, "an inner lock reaches the button"},
        {{.blocksRaycasts = false}, {}, 1, true, false, "an outer pass-through reaches it"},
        {{.alpha = 0.5f, .interactable = false, .blocksRaycasts = false},
         {.alpha = 0.5f, .ignoreParentGroups = true},
         0.5f,
         true,
         true,
         "an inner group that ignores its parents"},
        {{.alpha = 0.5f, .interactable = false, .enabled = false},
         {},
         1,
         true,
         true,
         "a disabled group has no effect"},
        {{.alpha = 0}, {}, 0, true, true, "transparent, but still interactable and blocking"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ApplyGroup(*outer, c.outer);
        ApplyGroup(*inner, c.inner);
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(button->gameObject()), c.alpha, 1e-6f);
        EXPECT_NEAR(image->EffectiveColor().a, c.alpha * 0.5f, 1e-6f);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(button->gameObject()), c.interactable);
        EXPECT_EQ(button->IsInteractable(), c.interactable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(button->gameObject()), c.blocks);
        // The draw-order walk works the same values out on its way down.
        int seen = 0;
        ForEachGraphicInDrawOrder([&](const GraphicInDrawOrder& g) {
            ++seen;
            EXPECT_NEAR(g.groupAlpha, c.alpha, 1e-6f);
            EXPECT_EQ(g.blocksRaycasts, c.blocks);
        });
        // The button's image is the one graphic here. Without this count, a walk that visited
        // nothing would pass the checks in the lambda unnoticed.
        EXPECT_EQ(seen, 1);
    }
}

TEST_F(CanvasGroupTest, ALockedGroupSwallowsClicksGivenInCode) {
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->Click();
    // Each block is lifted before the next is tried, so every refused click has a single cause:
    // the locked group, the button's own flag, then the inactive object. The first click is the
    // one that counts.
    outer->SetInteractable(false);
    button->Click();
    outer->SetInteractable(true);
    button->SetInteractable(false);
    button->Click();
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
