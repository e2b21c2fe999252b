/*
 * Turns pointer presses and releases into selection and clicks. PointerDown remembers the element
 * found by SelectableAt, and PointerUp clicks it only if the same search finds it again, so moving
 * off it before the release cancels the click.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

bool EventSystem::IsPointerOverUI() {
    return IsPointerOverUI(Input::PointerPosition());
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) {
    return RaycastTopGraphic(screenPoint) != nullptr;
}

void EventSystem::OnEnable() {
    _current = this;
}

void EventSystem::OnDisable() {
    if (_current == this) _current = nullptr;
    // A disabled system gets no release to handle, so the element's pressed state is cleared here.
    if (Selectable* pressed = _pressed.Get()) pressed->_pressed = false;
    _pressed = nullptr;
}

void EventSystem::Update() {
    Vec2 pointer = Input::PointerPosition();
    if (Input::PointerDown()) PointerDown(pointer);
    if (Input::PointerUp()) PointerUp(pointer);
}

// Interactability isn't tested, so a locked element takes the press instead of passing it to a
// Selectable above it.
Selectable* EventSystem::SelectableAt(Vec2 screenPoint) {
    Graphic* hit = RaycastTopGraphic(screenPoint);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->Parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->Enabled()) return s;
    return nullptr;
}

void EventSystem::PointerDown(Vec2 screenPoint) {
    Selectable* target = SelectableAt(screenPoint);
    _pressed = target;
    bool interactable = target && target->IsInteractable();
    _selected = interactable ? &target->gameObject() : nullptr;
    if (!interactable) return;
    target->_pressed = true;
    if (auto* button = dynamic_cast<Button*>(target)) OnPointerDownOnButton.Raise(button);
}

void EventSystem::PointerUp(Vec2 screenPoint) {
    Selectable* pressed = _pressed.Get();
    // Cleared before the click, so its handlers find no press in progress.
    _pressed = nullptr;
    if (!pressed) return;
    pressed->_pressed = false;
    if (SelectableAt(screenPoint) == pressed) pressed->OnPointerClick();
}

}  // namespace engine
