#pragma once
// Routes the pointer to the user interface, once per frame in its Update. The pointer hits the
// topmost raycast target under it (UiDrawOrder.h); what it operates is the nearest enabled
// Selectable on that graphic's object or above it. A press on an interactable element selects
// it (a press anywhere else clears the selection) and, for a button, raises
// OnPointerDownOnButton; a release over the element that was pressed clicks it, if it is still
// interactable. A press and release in the same frame is a click too.
// Place one in every scene with an interface; Current() is the one enabled last.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Button;
class Graphic;
class Selectable;

class EventSystem final : public Behaviour {
public:
    // An interactable button was pressed (the click sound plays on this, not on the click).
    Event<Button*> OnPointerDownOnButton;

    // The enabled event system, or null.
    static EventSystem* Current() { return _current; }
    // Whether the pointer, where it is now, is over any graphic that takes it. Asked at any
    // point of the frame, it answers for this frame's pointer position.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vec2 screenPoint);

    GameObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelected(GameObject* object) { _selected = object; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The element a press or release at `screenPoint` operates, or null.
    static Selectable* SelectableAt(Vec2 screenPoint);
    void PointerDown(Vec2 screenPoint);
    void PointerUp(Vec2 screenPoint);

    static inline EventSystem* _current = nullptr;
    Ref<Selectable> _pressed;
    Ref<GameObject> _selected;
};

}  // namespace engine
