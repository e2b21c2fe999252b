#pragma once
// A named object in the scene with a transform and a list of components. It is active in the
// hierarchy when it and all its parents are active; only then do its behaviours update. Objects
// are made by a Scene (Create, Instantiate) and never deleted directly: Destroy() is deferred.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Builds a copy's components and children; set on templates so Instantiate can copy them.
    using Builder = std::function<void(GameObject&)>;

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Physics layer, 0 to 31; colliders on this object sit on it.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    Scene& scene() const { return _scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Kept until this object or one above it is switched or moved to another parent.
    bool ActiveInHierarchy() const {
        return _activeKnown ? _activeInHierarchy : WorkOutActiveInHierarchy();
    }
    // The cached answer of this object and everything below it is stale.
    void InvalidateActiveInHierarchy();
    // Counts every change that alters which objects are alive or which components they hold,
    // every switch on or off of an object holding a component listed by activity
    // (Component::ListByActivity), and the physics step's own changes (a body's kind, a
    // spring's ends), so that a list built from those answers knows when to build itself
    // again. A move or a switch that leaves every listed component's activity as it was is no
    // such change: the preview markers and panels that blink on and off all through a level
    // leave the physics lists standing.
    static uint64_t HierarchyVersion() { return _hierarchyVersion; }
    static void NoteHierarchyChange() { ++_hierarchyVersion; }
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T on this object, or null. (Defined in Component.h.)
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first over this object and its descendants, skipping inactive ones unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // A template remembers how it was built; Scene::Instantiate runs the builder on the copy.
    const Builder& GetBuilder() const { return _builder; }
    // A template waits inactive in the scene; its copies start active, as prefabs do.
    bool IsTemplate() const { return _isTemplate; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    // Calls visit(object) depth first; stops when it returns true.
    void VisitDepthFirst(bool includeInactive,
                         const std::function<bool(const GameObject&)>& visit) const;
    bool VisitDepthFirstImpl(bool includeInactive,
                             const std::function<bool(const GameObject&)>& visit) const;
    // True when the objects it reached hold a component listed by activity.
    bool PropagateActivation(bool becameActive);
    bool WorkOutActiveInHierarchy() const;

    static inline uint64_t _hierarchyVersion = 0;
    Scene& _scene;
    std::string _name;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    Builder _builder;
    int _layer = 0;
    bool _activeSelf = true;
    mutable bool _activeInHierarchy = true, _activeKnown = false;
    bool _isTemplate = false;
};

}  // namespace engine
