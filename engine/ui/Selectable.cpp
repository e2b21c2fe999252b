/*
 * Decides whether an element reacts, asking the canvas groups only after its own checks pass.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return _interactable && !IsDestroying() && IsActiveAndEnabled() &&
           CanvasGroup::EffectiveInteractable(gameObject());
}

}  // namespace engine
