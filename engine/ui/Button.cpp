/*
 * Raises onClick only if the button is interactable when clicked.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
