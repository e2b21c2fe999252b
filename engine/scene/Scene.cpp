#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {
    GameObject::NoteHierarchyChange();
}

Scene::~Scene() {
    GameObject::NoteHierarchyChange();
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
    GameObject* object = _objects.back().get();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

GameObject* Scene::CreateTemplate(std::string name, GameObject::Builder build, Transform* parent) {
    GameObject* object = Create(std::move(name), parent);
    object->_activeSelf = false;
    object->InvalidateActiveInHierarchy();
    object->_isTemplate = true;
    object->_builder = std::move(build);
    if (object->_builder) object->_builder(*object);
    return object;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy = Create(original.Name() + "(Clone)", parent);
    copy->_activeSelf = false;  // built while inactive, so Awake sees a finished object
    copy->InvalidateActiveInHierarchy();
    copy->_builder = original._builder;
    copy->_layer = original._layer;
    if (copy->_builder) copy->_builder(*copy);
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.LocalPosition());
    copy->transform().SetLocalRotation(from.LocalRotation());
    copy->transform().SetLocalScale(from.LocalScale());
    copy->SetActive(original._isTemplate || original.ActiveSelf());
    return copy;
}

void Scene::Register(Behaviour* behaviour) {
    behaviour->_slot = _behaviours.size();
    _behaviours.push_back(behaviour);
    _live.push_back(0);
}

void Scene::SetLive(Behaviour& b, bool live) {
    b._onEnableCalled = live;
    _live[b._slot] = live;
}

void Scene::ActivateBehaviour(Behaviour& b) {
    if (!b._awoken) {
        b._awoken = true;
        Guarded("Awake", [&] { b.Awake(); });
    }
    if (b._enabled && !b._onEnableCalled && !b.IsDestroying() &&
        b.gameObject().ActiveInHierarchy()) {
        SetLive(b, true);
        Guarded("OnEnable", [&] { b.OnEnable(); });
    }
}

void Scene::DeactivateBehaviour(Behaviour& b) {
    _routines.StopAll(&b);
    if (b._onEnableCalled) {
        SetLive(b, false);
        Guarded("OnDisable", [&] { b.OnDisable(); });
    }
}

template <class F>
void Scene::ForEachLiveBehaviour(F&& f) {
    // Behaviours added during the pass wait for the next frame. A live one is enabled and on an
    // active object: switching either, or moving the object, takes it off the list first.
    size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_live[i]) continue;
        Behaviour* b = _behaviours[i];
        if (!b->IsDestroying()) f(*b);
    }
}

void Scene::RunFixedUpdate() {
    ForEachLiveBehaviour([](Behaviour& b) {
        if (b._started && !(b._without & Behaviour::WithoutFixedUpdate))
            Guarded("FixedUpdate", [&] { b.FixedUpdate(); });
    });
}

void Scene::RunUpdate() {
    ForEachLiveBehaviour([](Behaviour& b) {
        if (!b._started) {
            b._started = true;
            Guarded("Start", [&] { b.Start(); });
        }
    });
    ForEachLiveBehaviour([](Behaviour& b) {
        if (b._started && !(b._without & Behaviour::WithoutUpdate))
            Guarded("Update", [&] { b.Update(); });
    });
}

void Scene::RunLateUpdate() {
    ForEachLiveBehaviour([](Behaviour& b) {
        if (b._started && !(b._without & Behaviour::WithoutLateUpdate))
            Guarded("LateUpdate", [&] { b.LateUpdate(); });
    });
}

void Scene::NotifyApplicationQuit() {
    for (Behaviour* b : std::vector<Behaviour*>(_behaviours))
        if (b && b->_awoken && !b->IsDestroying())
            Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
}

void Scene::MarkDestroying(GameObject& object) {
    GameObject::NoteHierarchyChange();
    object._destroying = true;
    for (auto& c : object._components) {
        c->_destroying = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) _routines.StopAll(b);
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
    if (auto* b = dynamic_cast<Behaviour*>(component)) _routines.StopAll(b);
    _pendingComponents.push_back(component);
}

// OnDisable/OnDestroy for the subtree, parents first; then lifetimes end.
void Scene::DestroyNow(GameObject& object) {
    for (auto& c : object._components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (b->_onEnableCalled) {
            SetLive(*b, false);
            Guarded("OnDisable", [&] { b->OnDisable(); });
        }
        if (b->_awoken) Guarded("OnDestroy", [&] { b->OnDestroy(); });
    }
    for (Transform* child : std::vector<Transform*>(object._transform.Children()))
        DestroyNow(child->gameObject());
    object._life.End();
    for (auto& c : object._components) c->_life.End();
}

void Scene::FlushDestroys() {
    if (_pendingObjects.empty() && _pendingComponents.empty()) return;
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        auto components = std::exchange(_pendingComponents, {});
        for (Component* c : components) {
            GameObject& owner = *c->_gameObject;
            if (owner.Life().Watch().Expired()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (b->_onEnableCalled) {
                    SetLive(*b, false);
                    Guarded("OnDisable", [&] { b->OnDisable(); });
                }
                if (b->_awoken) Guarded("OnDestroy", [&] { b->OnDestroy(); });
                _live[b->_slot] = 0;
                _behaviours[b->_slot] = nullptr;
            }
            std::erase_if(owner._components, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::exchange(_pendingObjects, {});
        for (GameObject* o : objects) {
            DestroyNow(*o);
            o->_transform.DetachFromParent();
        }
    }
    // Everything marked is gone now: forget its behaviours, then free the objects.
    std::erase_if(_behaviours, [](Behaviour* b) { return !b || b->IsDestroying(); });
    _live.resize(_behaviours.size());
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->_slot = i;
        _live[i] = _behaviours[i]->_onEnableCalled;
    }
    std::erase_if(_objects, [](const auto& o) { return o->_destroying; });
}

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

size_t Scene::ObjectCount() const {
    return static_cast<size_t>(std::count_if(_objects.begin(), _objects.end(),
                                             [](const auto& o) { return !o->IsDestroying(); }));
}

}  // namespace engine
