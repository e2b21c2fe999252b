/*
 * Takes behaviours from Awake to OnDestroy and runs the frame's passes over them. A behaviour's
 * slot indexes both _behaviours and _live, and the pass lists hold slots, so these must agree;
 * slots are renumbered only in FlushDestroys. Activation makes a behaviour live, RunUpdate starts
 * it, and RunPhase calls those that are both live and started. Destroy only marks and queues;
 * FlushDestroys, run outside the passes, calls OnDestroy and frees the memory.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <bit>

#include "engine/scene/TreeVersion.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {
    GameObject::NoteHierarchyChange();
}

Scene::~Scene() {
    GameObject::NoteHierarchyChange();
    // From here on Destroy returns at once, so callbacks cannot queue work that no flush would
    // carry out.
    _tearingDown = true;
    _routines.StopEverything();
    for (Behaviour* b : _behaviours) {
        if (!b || !b->_awoken) continue;
        if (b->_onEnableCalled) {
            b->_onEnableCalled = false;
            Guarded("OnDisable", [&] { b->OnDisable(); });
        }
        Guarded("OnDestroy", [&] { b->OnDestroy(); });
    }
    _routines.StopEverything();  // anything an OnDestroy started
    // Lifetimes end only after the last OnDestroy, so those callbacks can still reach other
    // objects through a Ref, and before any memory is freed, so a Ref read during the deletes
    // gives null.
    for (auto& object : _objects) {
        object->_life.End();
        for (auto& c : object->_components) c->_life.End();
    }
    _behaviours.clear();
    // Children hold pointers to parents only through transforms; unlink before deleting.
    for (auto& object : _objects) object->_transform._children.clear();
    _objects.clear();
}

GameObject* Scene::Create(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    NoteOrderChange();
    GameObject* object = _objects.back().get();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

GameObject* Scene::CreateTemplate(std::string name, GameObject::Builder build, Transform* parent) {
    GameObject* object = Create(std::move(name), parent);
    // Switched off before the builder runs, so Attach registers the template's behaviours without
    // waking them.
    object->_activeSelf = false;
    object->InvalidateActiveInHierarchy();
    GameObject::NoteHierarchyChange();
    object->_isTemplate = true;
    object->_builder = std::move(build);
    if (object->_builder) object->_builder(*object);
    return object;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy = Create(original.Name() + "(Clone)", parent);
    copy->_activeSelf = false;  // built while inactive, so Awake sees a finished object
    copy->InvalidateActiveInHierarchy();
    GameObject::NoteHierarchyChange();
    copy->_builder = original._builder;
    copy->_layer = original._layer;
    if (copy->_builder) copy->_builder(*copy);
    // The pose is copied after the builder has run, so it replaces any pose the builder gave the
    // root. The layer is copied before, so a builder that sets one has the last word.
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.LocalPosition());
    copy->transform().SetLocalRotation(from.LocalRotation());
    copy->transform().SetLocalScale(from.LocalScale());
    // A template is itself off, so its flag is tested first to start the copy active. Switching on
    // wakes the finished subtree in one go, unless the parent is inactive; for an original that is
    // off this normally changes nothing.
    copy->SetActive(original._isTemplate || original.ActiveSelf());
    return copy;
}

namespace {

// Behaviour's Without* bits are 1, 2 and 4: Update, LateUpdate, FixedUpdate.
int PassIndex(uint8_t without) {
    // The bit's position is the index into _passSlots: 1 gives 0, 2 gives 1 and 4 gives 2. Exactly
    // one bit must be set.
    return std::countr_zero(without);
}

}  // namespace

// The new slot is the highest so far, so appending it keeps the pass lists ascending, which is
// creation order. Merging KnownWithout first keeps the behaviour off lists it is already known not
// to need.
void Scene::Register(Behaviour* behaviour) {
    behaviour->_slot = _behaviours.size();
    _behaviours.push_back(behaviour);
    _live.push_back(0);
    if (!behaviour->_started) {
        _unstarted.push_back(behaviour->_slot);
        _startsDue = true;
    }
    behaviour->_without |= behaviour->KnownWithout();
    for (uint8_t without :
         {Behaviour::WithoutUpdate, Behaviour::WithoutLateUpdate, Behaviour::WithoutFixedUpdate})
        if (!(behaviour->_without & without))
            _passSlots[PassIndex(without)].push_back(behaviour->_slot);
}

// Expects _behaviours to hold no nulls and the slots to be renumbered already, since it reads
// through each entry and stores its index.
void Scene::RebuildPassLists() {
    _unstarted.clear();
    _startsDue = true;
    for (std::vector<size_t>& slots : _passSlots) slots.clear();
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        const Behaviour& b = *_behaviours[i];
        if (!b._started) _unstarted.push_back(i);
        for (uint8_t without : {Behaviour::WithoutUpdate, Behaviour::WithoutLateUpdate,
                                Behaviour::WithoutFixedUpdate})
            if (!(b._without & without)) _passSlots[PassIndex(without)].push_back(i);
    }
}

// Needs a registered behaviour, as it writes at its slot. Going live before Start has run asks
// RunUpdate for another walk of _unstarted.
void Scene::SetLive(Behaviour& b, bool live) {
    b._onEnableCalled = live;
    _live[b._slot] = live;
    if (live && !b._started) _startsDue = true;
}

// Awake runs once, even for a disabled behaviour, and the flag is set beforehand so that a nested
// activation does not repeat it. The conditions for OnEnable are tested after Awake because Awake
// may disable the behaviour, destroy it or switch its object off.
void Scene::ActivateBehaviour(Behaviour& b) {
    if (!b._awoken) {
        b._awoken = true;
        Guarded("Awake", [&] { b.Awake(); });
    }
    if (b._enabled && !b._onEnableCalled && !b.IsDestroying() &&
        b.gameObject().ActiveInHierarchy()) {
        // Marked live before the callback, so an OnEnable that switches its own object off gets
        // the matching OnDisable.
        SetLive(b, true);
        Guarded("OnEnable", [&] { b.OnEnable(); });
    }
}

void Scene::DeactivateBehaviour(Behaviour& b) {
    // Routines stop even when the behaviour was not live, since a disabled one may still have
    // some.
    _routines.StopAll(&b);
    if (b._onEnableCalled) {
        SetLive(b, false);
        Guarded("OnDisable", [&] { b.OnDisable(); });
    }
}

// Behaviours added during a pass wait for the next frame. A live one is enabled and on an active
// object: switching either, or moving the object, takes it off the live list first.
template <class F>
void Scene::RunPhase(uint8_t without, F&& f) {
    std::vector<size_t>& slots = _passSlots[PassIndex(without)];
    // The count is fixed up front and entries are read by index, because a callback may register
    // behaviours and so make the vector reallocate.
    const size_t count = slots.size();
    bool found = false;  // a behaviour with nothing for this phase
    for (size_t k = 0; k < count; ++k) {
        const size_t i = slots[k];
        // A slot emptied by FlushDestroys has 0 here, so the pointer read next is not null.
        if (!_live[i]) continue;
        Behaviour* b = _behaviours[i];
        if (b->IsDestroying() || !b->_started) continue;
        f(*b);
        // Read after the call: the slot was listed without this bit, so finding it now means it
        // was set since. Erasing waits until the loop ends, or the indices would shift under it.
        found = found || (b->_without & without);
    }
    // A class found to have nothing for the phase: its behaviours that have not run (pooled,
    // inactive) leave the list too.
    if (found)
        std::erase_if(slots, [&](size_t i) {
            Behaviour* b = _behaviours[i];
            if (b) b->_without |= b->KnownWithout();
            return b && (b->_without & without);
        });
}

void Scene::RunFixedUpdate() {
    RunPhase(Behaviour::WithoutFixedUpdate,
             [](Behaviour& b) { Guarded("FixedUpdate", [&] { b.FixedUpdate(); }); });
}

void Scene::RunUpdate() {
    const size_t count = _startsDue ? _unstarted.size() : 0;
    // Cleared before the walk, so a behaviour that goes live during a Start sets it again and is
    // looked for next frame if this walk misses it.
    _startsDue = false;
    bool started = false;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = _unstarted[k];
        if (!_live[i]) continue;
        Behaviour* b = _behaviours[i];
        if (b->IsDestroying() || b->_started) continue;
        // Set before Start, so RunPhase lets the behaviour have its first Update in this same
        // frame. All the Starts of this walk come before any Update.
        b->_started = true;
        started = true;
        Guarded("Start", [&] { b->Start(); });
    }
    if (started)
        std::erase_if(_unstarted,
                      [&](size_t i) { return _behaviours[i] && _behaviours[i]->_started; });
    RunPhase(Behaviour::WithoutUpdate,
             [](Behaviour& b) { Guarded("Update", [&] { b.Update(); }); });
}

void Scene::RunLateUpdate() {
    RunPhase(Behaviour::WithoutLateUpdate,
             [](Behaviour& b) { Guarded("LateUpdate", [&] { b.LateUpdate(); }); });
}

void Scene::NotifyApplicationQuit() {
    // Walks a copy, since a callback may register behaviours. Disabled ones are told too, provided
    // they have awoken.
    for (Behaviour* b : std::vector<Behaviour*>(_behaviours))
        if (b && b->_awoken && !b->IsDestroying())
            Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

// Marks the subtree at once, so a later Destroy on a descendant returns early and only the root is
// queued.
void Scene::MarkDestroying(GameObject& object) {
    GameObject::NoteHierarchyChange();
    object._destroying = true;
    for (auto& c : object._components) {
        c->_destroying = true;
        if (auto* b = AsBehaviour(c.get())) _routines.StopAll(b);
    }
    for (Transform* child : object._transform.Children()) MarkDestroying(child->gameObject());
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroying() || _tearingDown) return;
    MarkDestroying(*object);
    _pendingObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroying() || _tearingDown) return;
    component->_destroying = true;
    GameObject::NoteHierarchyChange();
    if (auto* b = AsBehaviour(component)) _routines.StopAll(b);
    _pendingComponents.push_back(component);
}

// OnDisable/OnDestroy for the subtree, parents first; then lifetimes end.
void Scene::DestroyNow(GameObject& object) {
    for (auto& c : object._components) {
        auto* b = AsBehaviour(c.get());
        if (!b) continue;
        if (b->_onEnableCalled) {
            SetLive(*b, false);
            Guarded("OnDisable", [&] { b->OnDisable(); });
        }
        // A behaviour whose object was never active has not awoken and gets no OnDestroy.
        if (b->_awoken) Guarded("OnDestroy", [&] { b->OnDestroy(); });
    }
    for (Transform* child : std::vector<Transform*>(object._transform.Children()))
        DestroyNow(child->gameObject());
    // Reached after the children have been dealt with, so a parent's Ref still reads as alive
    // during its children's OnDestroy.
    object._life.End();
    for (auto& c : object._components) c->_life.End();
}

void Scene::FlushDestroys() {
    if (_pendingObjects.empty() && _pendingComponents.empty()) return;
    // An OnDestroy may destroy more, which lands in the lists just emptied by the exchange; rounds
    // go on until both stay empty.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        auto components = std::exchange(_pendingComponents, {});
        for (Component* c : components) {
            GameObject& owner = *c->_gameObject;
            // An OnDestroy in the component loop may queue another component and then its owner.
            // The owner is finished in this round's object loop, while the component comes up only
            // in the next round, its callbacks already run.
            if (owner.Life().Watch().Expired()) continue;
            if (auto* b = AsBehaviour(c)) {
                if (b->_onEnableCalled) {
                    SetLive(*b, false);
                    Guarded("OnDisable", [&] { b->OnDisable(); });
                }
                if (b->_awoken) Guarded("OnDestroy", [&] { b->OnDestroy(); });
                _live[b->_slot] = 0;
                // The slot is emptied, not erased, so the slots of the other behaviours hold for
                // callbacks still to come.
                _behaviours[b->_slot] = nullptr;
            }
            std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::exchange(_pendingObjects, {});
        for (GameObject* o : objects) {
            DestroyNow(*o);
            // Keeps a surviving parent from pointing to freed memory. If a child and then its
            // parent were destroyed in one frame, the child is also gone from the parent's list
            // before DestroyNow walks it, so its callbacks do not run twice.
            o->_transform.DetachFromParent();
        }
    }
    // Everything marked is gone now: forget its behaviours, then free the objects.
    std::erase_if(_behaviours, [](Behaviour* b) { return !b || b->IsDestroying(); });
    _live.resize(_behaviours.size());
    // Closes the gaps: with slots 0, 1 and 2 and slot 1 gone, the behaviour at 2 moves to 1. Its
    // live byte is refilled from _onEnableCalled, as the old bytes stand at old positions.
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->_slot = i;
        _live[i] = _behaviours[i]->_onEnableCalled;
    }
    // The pass lists still hold the old numbers and must be rebuilt before the next pass.
    RebuildPassLists();
    std::erase_if(_objects, [](const auto& o) { return o->_destroying; });
}

// With duplicate names the object created first wins.
GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : _objects)
        if (o->Name() == name && !o->IsDestroying() && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (!o->transform().Parent() && !o->IsDestroying()) roots.push_back(o.get());
    return roots;
}

// Counts inactive objects and templates too, and drops as soon as Destroy marks an object, before
// the flush.
size_t Scene::ObjectCount() const {
    return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(),
                                             [](const auto& o) { return !o->IsDestroying(); }));
}

}  // namespace engine
