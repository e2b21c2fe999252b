#pragma once
// Fades and locks a whole branch of the interface at once: panels fade in and out through their
// group's alpha. A group acts on its own object and everything below it; groups nest by
// multiplying their alphas and and-ing their switches, up to a group that ignores its parents.
// A disabled group has no effect. Alpha only changes how things look: a transparent element
// still takes the pointer unless a group stops it blocking raycasts.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() : Behaviour(InterfaceRole::Group) {}
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    // Buttons, toggles and sliders below react to the pointer only while this is on.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Elements below can be hit by the pointer only while this is on; when it is off the
    // pointer goes through them to whatever lies underneath.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the enabled groups on `object` and its parents give it together.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
