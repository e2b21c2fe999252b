/*
 * Combines the canvas groups that apply to an object by walking up from it on every query, with
 * nothing cached. Alphas multiply and switches are and-ed, starting from 1 and true, so an object
 * without groups is opaque, interactable and blocks raycasts.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Calls combine(group) for every enabled group from `object` up, stopping after the object
// whose group ignores its parents.
template <class F>
void ForEachEffectiveGroup(const GameObject& object, F&& combine) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            combine(*group);
            stop |= group->IgnoreParentGroups();
        }
        // Tested after the inner loop, so every enabled group on this object counts. Alphas of 0.5
        // here and 0.5 above give 0.25, or 0.5 if this group ignores its parents.
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { alpha *= g._alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { interactable &= g._interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { blocks &= g._blocksRaycasts; });
    return blocks;
}

}  // namespace engine
