#pragma once
// A bar between a minimum and a maximum. The value is always kept inside the range (rounded
// when whole numbers are on); every change raises onValueChanged with the new value. A fill
// rect, when given, has its anchors set so that it covers the filled part of its parent. The
// pointer does not drag it: the game only fills bars.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Changing an end of the range clamps the value into the new range (and may notify).
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0 to 1; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(_minValue, _maxValue, Clamp01(t))); }
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* fill);

private:
    float Constrain(float value) const;
    void Write(float value, bool notify);
    void UpdateFill();

    Ref<RectTransform> _fillRect;
    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    Direction _direction = Direction::LeftToRight;
    bool _wholeNumbers = false;
};

}  // namespace engine
