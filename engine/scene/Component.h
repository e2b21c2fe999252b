#pragma once
// Components give a game object its data and behaviour. A Behaviour is a component that the
// frame loop calls: Awake when its object is first active, OnEnable/OnDisable as it is switched,
// Start before its first Update, then Update, LateUpdate and FixedUpdate every frame while it is
// enabled and its object is active, OnDestroy when it goes. A behaviour also hosts routines.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Component : public Object {
public:
    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return _gameObject->transform(); }
    template <class T>
    T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }

    // What the interface walk takes this component for, set by the constructors of those
    // classes: the walk over every object then needs no cast to tell the pieces apart.
    enum class InterfaceRole : uint8_t { None, Graphic, Rect, Group };
    InterfaceRole Role() const { return _role; }

protected:
    explicit Component(InterfaceRole role = InterfaceRole::None) : _role(role) {}
    // Called once, right after the component is attached to its object.
    virtual void OnAttached() {}
    // For a component that a system keeps in lists of the active ones (a physics body, a
    // spring): an object holding one that switches on or off counts as a hierarchy change
    // (GameObject::HierarchyVersion). Other switches leave those lists as they are.
    void ListByActivity() { _listedByActivity = true; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;
    friend Behaviour* AsBehaviour(Component* component);
    GameObject* _gameObject = nullptr;
    InterfaceRole _role;
    bool _listedByActivity = false;
    bool _isBehaviour = false;  // the scene tells behaviours apart without a cast
};

class Behaviour : public Component {
public:
    Behaviour() { _isBehaviour = true; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabled && gameObject().ActiveInHierarchy(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty Update, LateUpdate and FixedUpdate mark their behaviour's class as having none:
    // the scene's passes leave its behaviours out from then on. An override never calls them.
    virtual void Update() { NoteWithout(WithoutUpdate); }
    virtual void LateUpdate() { NoteWithout(WithoutLateUpdate); }
    virtual void FixedUpdate() { NoteWithout(WithoutFixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Starts `routine` on this behaviour: it runs now up to its first wait. Starting a routine
    // on a behaviour whose object is inactive is a programming error.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    explicit Behaviour(InterfaceRole role) : Component(role) { _isBehaviour = true; }

private:
    friend class Scene;
    friend class GameObject;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not
    size_t _slot = 0;              // where the scene lists it
    enum : uint8_t { WithoutUpdate = 1, WithoutLateUpdate = 2, WithoutFixedUpdate = 4 };
    void NoteWithout(uint8_t phase);
    // The phases its class is known to have nothing for: the same for every behaviour of a
    // class, so one found out once holds for the pooled ones that never ran.
    uint8_t KnownWithout() const;
    uint8_t _without = 0;  // the phases it has been found to have nothing for
};

// The behaviour `component` is, or null: what dynamic_cast<Behaviour*> gives, without the cast
// (the scene asks it of every component it switches, attaches or destroys).
inline Behaviour* AsBehaviour(Component* component) {
    return component->_isBehaviour ? static_cast<Behaviour*>(component) : nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& o) {
        found = o.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDepthFirst(includeInactive, [&](const GameObject& o) {
        for (T* t : o.GetComponents<T>()) found.push_back(t);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
