/*
 * Bind ties the switch to a stored item and shows its state without a slide. After that Toggle
 * writes the item and moves _target, and FixedUpdate walks _t towards it through Show, which
 * paints knob and background.
 */
#include "codebase/ui/MyToggle.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace codebase {

void MyToggle::Bind(InventoryItem& item) {
    engine::Check(_buttonCircle && bg, "MyToggle needs its knob and background");
    _saveItem = &item;
    if (!_button) {
        _button = gameObject().AddComponent<engine::Button>();
        _button->onClick.Add(Life(), [this] { Toggle(); });
    }
    _target = IsOn() ? 1.0f : 0.0f;
    Show(_target);
}

void MyToggle::Toggle() {
    bool on = !IsOn();
    _saveItem->SetAmount(on ? 1 : 0);
    _target = on ? 1.0f : 0.0f;
    onToggleChanged.Raise(on);
}

void MyToggle::FixedUpdate() {
    if (_t == _target) return;
    float step = engine::Time::FixedDeltaTime() / SlideSeconds;
    // min and max stop the last step exactly on _target, which the equality test above needs.
    Show(_t < _target ? std::min(_t + step, _target) : std::max(_t - step, _target));
}

void MyToggle::Show(float t) {
    _t = t;
    pivot = {t, 0.5f};
    _buttonCircle->SetPivot(pivot);
    bg->SetColor(engine::Color::Lerp(closedColor, openColor, engine::Clamp01(t)));
}

}  // namespace codebase
