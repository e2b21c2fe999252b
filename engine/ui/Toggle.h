#pragma once
// An on/off switch. A click while interactable flips it; every change of state raises
// onValueChanged with the new state (setting the state it already has raises nothing).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Shows a stored state without telling anyone (binding a toggle to a saved setting).
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }

protected:
    void OnPointerClick() override;

private:
    bool _isOn = false;
};

}  // namespace engine
