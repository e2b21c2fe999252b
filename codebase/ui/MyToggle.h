#pragma once
// A sliding on/off switch bound to a stored setting: a click flips the setting (1 on, 0 off),
// the knob slides over 0.2 s in fixed steps while the background blends from the closed to the
// open colour, and onToggleChanged tells the new state.
#include "codebase/inventory/InventoryItem.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace codebase {

class MyToggle final : public engine::Behaviour {
public:
    static constexpr float SlideSeconds = 0.2f;

    engine::Event<bool> onToggleChanged;

    // Scene settings. The knob's pivot x follows the switch (1 on, 0 off), so the knob lies in
    // the half of its rail that the pivot says.
    engine::Color openColor = engine::Color::Hex(0x4cd964);
    engine::Color closedColor = engine::Color::Hex(0x8e8e93);
    engine::RectTransform* _buttonCircle = nullptr;  // the knob
    engine::Image* bg = nullptr;
    engine::Vec2 pivot{1, 0.5f};

    bool IsOn() const { return _saveItem && _saveItem->Amount() > 0; }
    // Switches `item`; adds the button that toggles and shows the state at once.
    void Bind(InventoryItem& item);
    void Toggle();
    // Where the slide is: 0 off, 1 on.
    float Progress() const { return _t; }

    void FixedUpdate() override;

private:
    void Show(float t);

    InventoryItem* _saveItem = nullptr;
    engine::Button* _button = nullptr;
    float _t = 0;
    float _target = 0;
};

}  // namespace codebase
