#pragma once
// One loaded scene: owns its game objects, calls their behaviours in the frame's phases, runs
// their routines and carries out deferred destroys. The engine has at most one current scene;
// loading a scene again destroys every object of the old one (their OnDestroy runs) first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object: OnDisable and OnDestroy run for every awoken behaviour.
    ~Scene();

    const std::string& Name() const { return _name; }

    // A new active object under `parent` (null: at the root), at the parent's origin.
    GameObject* Create(std::string name, Transform* parent = nullptr);
    // A template: an inactive object built by `build`, which Instantiate can copy.
    GameObject* CreateTemplate(std::string name, GameObject::Builder build,
                               Transform* parent = nullptr);
    // A copy of `original`, named "<name>(Clone)": its builder run anew, its local pose, layer
    // and active state copied (a copy of a template starts active). Under `parent` at the
    // original's local pose (null: at the root).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // The same for a component of a template: returns the copy's component of that type.
    template <class T>
    T* Instantiate(const T& original, Transform* parent = nullptr) {
        GameObject* copy = Instantiate(original.gameObject(), parent);
        return copy->GetComponent<T>();
    }

    // Deferred to the end of the frame: the object and its descendants stop updating and their
    // routines stop now; OnDestroy runs and the memory goes at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : RootObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // The first active object with this name, or null.
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const;

    RoutineScheduler& Routines() { return _routines; }

    // The frame's phases, run by the engine in its fixed order.
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines() { _routines.ResumeDue(); }
    void RunLateUpdate();
    void FlushDestroys();
    void NotifyApplicationQuit();

private:
    friend class GameObject;
    friend class Behaviour;
    void Register(Behaviour* behaviour);
    void ActivateBehaviour(Behaviour& b);
    void DeactivateBehaviour(Behaviour& b);
    void MarkDestroying(GameObject& object);
    void DestroyNow(GameObject& object);
    // Keeps a behaviour's OnEnable-ran state and the pass list's copy of it together.
    void SetLive(Behaviour& b, bool live);
    // Calls `f` for every live, started behaviour of the pass of phase `without` (one of
    // Behaviour's Without* bits) that may have something for it, in creation order.
    template <class F>
    void RunPhase(uint8_t without, F&& f);
    // The passes' lists from the behaviours as they stand (after the slots were renumbered).
    void RebuildPassLists();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<Behaviour*> _behaviours;                // creation order; null once gone
    // One byte per entry of _behaviours: whether its OnEnable ran and OnDisable has not. The
    // frame's passes walk this instead of asking every pooled, inactive behaviour's object.
    std::vector<uint8_t> _live;
    // The slots a pass walks, ascending: the behaviours not started yet (for Start), and per
    // phase those not found to have nothing for it. Most behaviours have no update of any kind,
    // so a frame's passes walk a few entries where there are thousands of behaviours.
    std::vector<size_t> _unstarted;
    // Some behaviour on _unstarted may be live: one was added or went live since the last walk.
    // Most of the list waits inactive (pooled, hidden panels), so most frames skip the walk.
    bool _startsDue = false;
    std::vector<size_t> _passSlots[3];  // Update, LateUpdate, FixedUpdate
    std::vector<GameObject*> _pendingObjects;
    std::vector<Component*> _pendingComponents;
    RoutineScheduler _routines;
    bool _tearingDown = false;
};

}  // namespace engine
