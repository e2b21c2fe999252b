/*
 * Sends presses and releases through the real frame loop and checks which button is pressed,
 * selected and clicked. The fixture builds an event system and a canvas, and records the names of
 * pressed and clicked buttons in two lists. Tests place buttons in canvas units from the centre
 * and convert these points to screen pixels before handing them to the input. Expected lists are
 * compared whole, so a missing click, an extra one or a wrong order fails.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

// A canvas at scale 1 with an event system; buttons record their clicks by name.
class EventSystemTest : public testing_support::UiFixture {
protected:
    EventSystemTest() { Build(); }

    // Also called after a scene load, when a test needs a fresh event system and canvas. Both
    // lists are emptied so that names from the previous case do not count.
    void Build() {
        scene().Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
        clicks.clear();
        presses.clear();
        EventSystem::Current()->OnPointerDownOnButton.Add(
            [this](Button* b) { presses.push_back(b->gameObject().Name()); });
    }
    Button* Recorded(Button* button) {
        // The name is read when the click arrives, not when the button is registered.
        button->onClick.Add(button->Life(),
                            [this, button] { clicks.push_back(button->gameObject().Name()); });
        return button;
    }
    // Screen pixels of a point given in canvas units from the canvas's centre.
    Vec2 Screen(Vec2 canvasPoint) const {
        // The screen's centre plus the point times the canvas scale. On a 540 x 960 screen at
        // scale 0.5, (-520, 940) becomes (270 - 260, 480 + 470) = (10, 950).
        return Canvas::ScreenSize() * 0.5f + canvasPoint * canvas->ScaleFactor();
    }
    // Down in one frame, up in the next, through the real frame loop.
    void Tap(Vec2 down, Vec2 up) {
        input().Press(Screen(down));
        // Moves the input on, so that the release belongs to the second of the two frames run
        // below.
        input().NextFrame();
        input().Release(Screen(up));
        engine.RunFrames(2);
    }
    void Tap(Vec2 at) { Tap(at, at); }

    Canvas* canvas = nullptr;
    std::vector<std::string> clicks, presses;
};

using Names = std::vector<std::string>;

TEST_F(EventSystemTest, APressAndReleaseOnAButtonClicksItOnce) {
    Button* play = Recorded(MakeButton("Play", canvas->transform(), {0, -300}));
    input().Press(Screen({10, -310}));
    engine.RunFrame();
    EXPECT_EQ(presses, Names{"Play"}) << "the press event comes with the pointer going down";
    EXPECT_TRUE(clicks.empty()) << "the click waits for the release";
    EXPECT_TRUE(play->IsPressed());
    EXPECT_EQ(EventSystem::Current()->CurrentSelected(), &play->gameObject());
    // A different point from the press, but still on the button: the pointer may move between the
    // two.
    input().Release(Screen({-20, -290}));
    engine.RunFrames(2);
    EXPECT_EQ(clicks, Names{"Play"});
    EXPECT_FALSE(play->IsPressed());

    Tap({400, 800});  // on nothing
    EXPECT_EQ(clicks, Names{"Play"});
    EXPECT_EQ(EventSystem::Current()->CurrentSelected(), nullptr) << "a press elsewhere deselects";
}

TEST_F(EventSystemTest, APressAndReleaseInOneFrameIsAClick) {
    Recorded(MakeButton("Play", canvas->transform(), {0, 0}));
    input().Press(Screen({0, 0}));
    // Both events arrive before a frame has run, so the press must not be lost when the pointer is
    // already up again.
    input().Release(Screen({0, 0}));
    engine.RunFrame();
    EXPECT_EQ(clicks, Names{"Play"});
}

TEST_F(EventSystemTest, OnlyAReleaseOverThePressedButtonClicks) {
    Recorded(MakeButton("Left", canvas->transform(), {-200, 0}));
    Recorded(MakeButton("Right", canvas->transform(), {200, 0}));
    // Three ways to miss: pressed on one button and released on another, pressed on nothing and
    // released on a button, pressed on a button and released on nothing. Two of them begin on
    // Left, so it appears twice among the presses.
    Tap({-200, 0}, {200, 0});
    Tap({0, 0}, {200, 0});
    Tap({-200, 0}, {0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(presses, (Names{"Left", "Left"}));
}

TEST_F(EventSystemTest, TheTopmostElementTakesThePointer) {
    // Two overlapping buttons on one canvas: the later sibling is drawn on top.
    Button* under = Recorded(MakeButton("Under", canvas->transform(), {0, 0}));
    Recorded(MakeButton("Over", canvas->transform(), {50, 0}));
    Tap({25, 0});
    Tap({-80, 0});  // only the lower one is here
    // Reverses the drawing order, so the same tap that hit "Over" now has to hit "Under".
    under->transform().SetAsLastSibling();
    Tap({25, 0});
    // A deeper child lies on top of its parent; an image on top hands the click to the button
    // it belongs to.
    Button* parent = Recorded(MakeButton("Parent", canvas->transform(), {0, 500}, {400, 200}));
    Recorded(MakeButton("Child", parent->transform(), {0, 0}, {100, 100}));
    Button* framed = Recorded(MakeButton("Framed", canvas->transform(), {0, -500}, {400, 200}));
    MakeRect("Label", framed->transform(), {.sizeDelta = {100, 100}})
        ->gameObject()
        .AddComponent<Image>();
    Tap({0, 500});
    // The child reaches 50 units from the centre and the parent 200, so this point lies on the
    // parent alone.
    Tap({150, 500});
    // Lands on the label's image, which has no button of its own, so the click goes up to
    // "Framed".
    Tap({0, -500});
    // A canvas with a higher sort order lies on top, whatever the creation order.
    Canvas* low = MakeCanvas("Low", -1);
    Recorded(MakeButton("OnLowCanvas", low->transform(), {0, 0}, {1000, 1000}));
    // The button on the low canvas was made last and covers this point too, but its canvas has
    // sort order -1, so "Under" still gets the click.
    Tap({0, 0});
    EXPECT_EQ(clicks, (Names{"Over", "Under", "Under", "Child", "Parent", "Framed", "Under"}));
}

TEST_F(EventSystemTest, WhatAnOverlayingButtonLetsThrough) {
    struct Case {
        void (*setUp)(Button& top, CanvasGroup& group);
        Names clicks;
        bool overUI;
        const char* why;
    };
    // The rows separate two questions: whether the top button takes the pointer, and whether it
    // then clicks. Where it takes the pointer but cannot click, nothing is clicked at all; the
    // click does not fall through to "Bottom".
    const Case cases[] = {
        {[](Button&, CanvasGroup&) {}, {"Top"}, true, "a plain button on top"},
        {[](Button& b, CanvasGroup&) { b.SetInteractable(false); },
         {},
         true,
         "a non-interactable button swallows the click"},
        {[](Button&, CanvasGroup& g) { g.SetInteractable(false); },
         {},
         true,
         "so does one in a locked group"},
        {[](Button&, CanvasGroup& g) { g.SetBlocksRaycasts(false); },
         {"Bottom"},
         false,
         "a group that lets raycasts through"},
        {[](Button&, CanvasGroup& g) { g.SetAlpha(0); },
         {"Top"},
         true,
         "a transparent group still takes the pointer"},
        {[](Button&, CanvasGroup& g) {
             g.SetAlpha(0);
             g.SetInteractable(false);
         },
         {},
         true,
         "a hidden, locked panel swallows the click"},
        {[](Button&, CanvasGroup& g) { g.gameObject().SetActive(false); },
         {"Bottom"},
         false,
         "an inactive panel is not there"},
        {[](Button& b, CanvasGroup&) { b.GetComponent<Image>()->SetRaycastTarget(false); },
         {"Bottom"},
         false,
         "an image that is not a raycast target"},
        {[](Button& b, CanvasGroup&) { b.SetEnabled(false); },
         {},
         true,
         "a disabled button: its image still takes the pointer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each setup changes the scene for good, so every case starts again from a newly loaded
        // one.
        SceneManager::LoadNow("test");
        Build();
        // The bottom button covers the left half of the top one.
        Recorded(MakeButton("Bottom", canvas->transform(), {-150, 0}, {300, 300}));
        GameObject* panel = scene().Create("Panel", &canvas->transform());
        auto* group = panel->AddComponent<CanvasGroup>();
        Button* top = Recorded(MakeButton("Top", panel->transform(), {0, 0}));
        c.setUp(*top, *group);
        // Away from the bottom button, so the answer depends on the top one alone. The frame that
        // follows lets the event system see the new position.
        input().Move(Screen({50, 0}));  // over the top button only
        engine.RunFrame();
        EXPECT_EQ(EventSystem::IsPointerOverUI(), c.overUI);
        EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({0, 400}))) << "over nothing";
        // Both buttons cover this point, so the recorded name tells which of them received the
        // tap.
        Tap({-50, 0});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, ClicksLandWhereTheButtonIsShownAtAnyScreenSize) {
    // Before "::" the name lookup ignores functions, so this reaches the Screen class and not the
    // fixture's method of the same name.
    Screen::SetSize(540, 960);  // scale 0.5, picked up by the next frame
    Recorded(MakeButton("Corner", canvas->transform(), {-440, 860}, {200, 200}));
    // Given in raw pixels because the canvas takes up the new scale during the next frame;
    // converting through the fixture now would still use the old one. The button spans -540 to
    // -340 across and 760 to 960 up.
    input().Press({10, 950});  // canvas (-520, 940): inside the button's 200-unit square
    input().Release({10, 950});
    engine.RunFrame();
    // The pixel maps back to (120 - 270) / 0.5 = -300, which is 40 units beyond the button's right
    // edge.
    input().Press({120, 950});  // canvas (-300, 940): outside
    input().Release({120, 950});
    engine.RunFrame();
    EXPECT_EQ(clicks, Names{"Corner"});
}

TEST_F(EventSystemTest, AClickHandlerMayDestroyTheButton) {
    Button* once = MakeButton("Once", canvas->transform(), {0, 0});
    int clicksSeen = 0;
    once->onClick.Add(once->Life(), [&] {
        ++clicksSeen;
        // Destroys the button while its own onClick is still running, so the event and the event
        // system must both cope with the target going away.
        scene().Destroy(&once->gameObject());
    });
    Tap({0, 0});
    // Nothing is left at this point, so the second tap must neither click nor touch the destroyed
    // button.
    Tap({0, 0});
    EXPECT_EQ(clicksSeen, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({0, 0})));
}

}  // namespace
