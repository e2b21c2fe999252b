#pragma once
// The base of the interface elements the pointer operates (buttons, toggles, sliders). One
// reacts only while it is interactable: its own switch on, enabled on an active object, and every
// canvas group above it interactable. The event system finds it from the graphic the pointer hit
// (on the same object or above it) and presses and clicks it.
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Selectable : public Behaviour {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const;
    // The pointer went down on this element and has not come up yet (a pressed tint).
    bool IsPressed() const { return _pressed; }

    RectTransform& GetRectTransform() const { return *RectTransform::Of(gameObject()); }

protected:
    friend class EventSystem;
    // A pointer went down and came up on this element. Checks interactability itself.
    virtual void OnPointerClick() {}
    void OnAttached() override { EnsureRectTransform(gameObject()); }
    void OnDisable() override { _pressed = false; }

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
