/*
 * Drives a toggle by simulated taps and a slider by direct calls, and records what each reports
 * through its change event. Both tests compare the whole list of reported values at the end, so a
 * missing, repeated or unwanted event fails as surely as a wrong value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/UiFixture.h"

using namespace engine;

namespace {

class SelectableTest : public testing_support::UiFixture {
protected:
    SelectableTest() {
        scene().Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    // Press and release go into separate input frames, and two engine frames then play them, so
    // the widget sees a full click. The position is in screen pixels.
    void Tap(Vec2 screen) {
        input().Press(screen);
        input().NextFrame();
        input().Release(screen);
        engine.RunFrames(2);
    }
    Canvas* canvas;
};

TEST_F(SelectableTest, AToggleFlipsOnEveryClickAndTellsItsNewState) {
    GameObject* object = scene().Create("Sound", &canvas->transform());
    object->AddComponent<Image>();
    auto* toggle = object->AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });

    toggle->SetIsOnWithoutNotify(true);  // the stored setting, shown silently
    Tap({540, 960});
    Tap({540, 960});
    // The toggle started on, so the two taps gave off and then on. Neither this call nor the tap
    // on the disabled toggle may add to the list.
    toggle->SetIsOn(true);  // already on: nothing to tell
    toggle->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(SelectableTest, ASliderKeepsItsValueInRangeAndFillsItsBar) {
    auto* slider = scene().Create("Quest", &canvas->transform())->AddComponent<Slider>();
    RectTransform* fill = MakeRect("Fill", slider->transform(), {});
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    struct Step {
        void (*act)(Slider&);
        float value, normalized;
        const char* why;
    };
    // The steps build on each other: each starts from the value and range the one before left, so
    // their order matters.
    const Step steps[] = {
        {[](Slider& s) { s.SetMaxValue(5); }, 0, 0, "a new range, the value inside it"},
        {[](Slider& s) { s.SetValue(2); }, 2, 0.4f, "a value in range"},
        {[](Slider& s) { s.SetValue(9); }, 5, 1, "clamped to the maximum"},
        {[](Slider& s) { s.SetMaxValue(4); }, 4, 1, "a lower maximum pulls the value down"},
        {[](Slider& s) { s.SetValue(-1); }, 0, 0, "clamped to the minimum"},
        {[](Slider& s) { s.SetValueWithoutNotify(3); }, 3, 0.75f, "set silently"},
        {[](Slider& s) {
             // The value is 3 here, already whole, so switching the mode on reports nothing and
             // only the rounding of 2.5 to 2 does.
             s.SetWholeNumbers(true);
             s.SetValue(2.5f);
         },
         2, 0.5f, "whole numbers round halves to even"},
        {[](Slider& s) { s.SetMaxValue(0); }, 0, 0, "an empty range"},
    };
    slider->SetFillRect(fill);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        step.act(*slider);
        EXPECT_EQ(slider->Value(), step.value);
        EXPECT_NEAR(slider->NormalizedValue(), step.normalized, 1e-6f);
        EXPECT_NEAR(fill->AnchorMax().x, step.normalized, 1e-6f) << "the fill covers the value";
    }
    // The first step leaves the value at 0 and the silent one sets 3, so neither appears; the 4
    // and the last 0 come from range changes alone.
    EXPECT_EQ(changes, (std::vector<float>{2, 5, 4, 0, 2, 0}));
}

}  // namespace
