#pragma once
// A button: a click (the pointer down and up on it, or Click()) raises onClick while the button
// is interactable. Its look is the graphics on its object and below.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    Event<> onClick;

    // Clicks the button as the pointer would: nothing happens unless it is interactable.
    void Click();

protected:
    void OnPointerClick() override { Click(); }
};

}  // namespace engine
