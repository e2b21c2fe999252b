/*
 * Stores the new state before raising the event, so listeners read it from IsOn.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine
