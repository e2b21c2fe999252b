/*
 * Keeps a slider's value, range and fill in step. Changes to the value, the range ends or rounding
 * go through Write, which constrains, stores, updates the fill and only then notifies. Direction
 * and fill rect changes go straight to UpdateFill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float value) const {
    // std::clamp needs low <= high, and callers may set the ends in either order.
    float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::nearbyint(value) : value;
}

void Slider::Write(float value, bool notify) {
    value = Constrain(value);
    bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, since a moved range end changes the filled share.
    UpdateFill();
    if (changed && notify) onValueChanged.Raise(value);
}

void Slider::SetValue(float value) {
    Write(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Write(value, false);
}

void Slider::SetMinValue(float minValue) {
    _minValue = minValue;
    // Ends move one at a time: taking range 0..1 with value 0 to 5..10 raises 1 here, then 5 from
    // SetMaxValue.
    Write(_value, true);
}

void Slider::SetMaxValue(float maxValue) {
    _maxValue = maxValue;
    Write(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Write(_value, true);
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0;
    // A reversed range works too: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = _fillRect.Get();
    if (!fill) return;
    float t = NormalizedValue();
    switch (_direction) {
        case Direction::LeftToRight:
            fill->SetAnchors({0, 0}, {t, 1});
            break;
        case Direction::RightToLeft:
            fill->SetAnchors({1 - t, 0}, {1, 1});
            break;
        case Direction::BottomToTop:
            fill->SetAnchors({0, 0}, {1, t});
            break;
        case Direction::TopToBottom:
            fill->SetAnchors({0, 1 - t}, {1, 1});
            break;
    }
}

}  // namespace engine
