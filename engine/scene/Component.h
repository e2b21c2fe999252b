#pragma once
// Components give a game object its data and behaviour. A Behaviour is a component that the
// frame loop calls: Awake when its object is first active, OnEnable/OnDisable as it is switched,
// Start before its first Update, then Update, LateUpdate and FixedUpdate every frame while it is
// enabled and its object is active, OnDestroy when it goes. A behaviour also hosts routines.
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

protected:
    // Called once, right after the component is attached to its object.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
};

class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabled && gameObject().ActiveInHierarchy(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class GameObject;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine
