/*
 * Switches objects on and off, attaches components and walks subtrees. Whether an object is active
 * in the hierarchy is worked out on demand and cached, and a switch clears that cache downwards
 * before the new answer is read. Only when the answer really changes does the switch travel down
 * the tree, where the Scene wakes, enables or disables the behaviours it meets.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeVersion.h"

namespace engine {

namespace {
// Counts creations and effective switches, which change what a walk of the scene meets but need
// not touch HierarchyVersion.
uint64_t orderChanges = 0;
}  // namespace

// Both counters are only ever incremented, so the sum differs after a change to either.
uint64_t TreeVersion() {
    return GameObject::HierarchyVersion() + orderChanges;
}

void NoteOrderChange() {
    ++orderChanges;
}

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    Check(layer >= 0 && layer < 32, "a layer is a number from 0 to 31");
    _layer = layer;
}

// Recurses upwards and leaves an answer cached in the ancestors it asks. An object that is off
// itself answers false without asking its parent, which holds whatever the parent's state.
bool GameObject::WorkOutActiveInHierarchy() const {
    const Transform* parent = _transform.Parent();
    _activeInHierarchy = _activeSelf && (!parent || parent->gameObject().ActiveInHierarchy());
    _activeKnown = true;
    return _activeInHierarchy;
}

// A stale object's descendants are always stale too (an answer needs its parent's first), so
// the walk stops at the first stale one.
void GameObject::InvalidateActiveInHierarchy() {
    if (!_activeKnown) return;
    _activeKnown = false;
    for (Transform* child : _transform.Children())
        child->gameObject().InvalidateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Must be read before _activeSelf changes. It also fills the cache, without which
    // InvalidateActiveInHierarchy would stop here and leave the children's old answers standing.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    InvalidateActiveInHierarchy();
    bool isActive = ActiveInHierarchy();
    // Under an inactive parent both answers are false, so no callback runs; the new _activeSelf
    // counts once the parent is switched on.
    if (wasActive == isActive) return;
    NoteOrderChange();  // whatever it holds, the walk of the scene meets other objects now
    if (PropagateActivation(isActive)) NoteHierarchyChange();
}

// Parents before children: Awake/OnEnable, or OnDisable (routines stop) on the way down.
bool GameObject::PropagateActivation(bool becameActive) {
    bool listed = false;
    for (const auto& c : _components) {
        listed = listed || c->_listedByActivity;
        if (auto* b = AsBehaviour(c.get()); b && !b->IsDestroying()) {
            if (becameActive)
                _scene.ActivateBehaviour(*b);
            else
                _scene.DeactivateBehaviour(*b);
        }
    }
    // Walks a copy, since a callback may add or move children. A child that is off itself is
    // inactive before and after, so its subtree is left out. The recursive call stands left of the
    // || so that it runs even when listed is already true.
    for (Transform* child : std::vector<Transform*>(_transform.Children()))
        if (child->gameObject()._activeSelf)
            listed = child->gameObject().PropagateActivation(becameActive) || listed;
    return listed;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Check(!IsDestroying(), "cannot add a component to an object being destroyed");
    Component* raw = component.get();
    raw->_gameObject = this;
    NoteHierarchyChange();
    _components.push_back(std::move(component));
    raw->OnAttached();
    if (auto* b = AsBehaviour(raw)) {
        // Registering comes first because activation writes to _live at the slot given here. On an
        // inactive object Awake waits until PropagateActivation reaches it.
        _scene.Register(b);
        if (ActiveInHierarchy()) _scene.ActivateBehaviour(*b);
    }
}

void GameObject::VisitDepthFirst(bool includeInactive,
                                 const std::function<bool(const GameObject&)>& visit) const {
    VisitDepthFirstImpl(includeInactive, visit);
}

bool GameObject::VisitDepthFirstImpl(bool includeInactive,
                                     const std::function<bool(const GameObject&)>& visit) const {
    // Leaves out the whole subtree: nothing below an inactive object can be active, and objects
    // being destroyed are skipped even when inactive ones are wanted.
    if (IsDestroying() || (!includeInactive && !ActiveInHierarchy())) return false;
    if (visit(*this)) return true;
    for (const Transform* child : _transform.Children())
        if (child->gameObject().VisitDepthFirstImpl(includeInactive, visit)) return true;
    return false;
}

}  // namespace engine
