#pragma once
// The base of everything that lives in a scene: game objects and their components. An object
// is live from its creation until the end of the frame in which it was destroyed; Ref<T> is a
// pointer that knows when its object has gone.
#include <string>

#include "engine/core/Lifetime.h"

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const Lifetime& Life() const { return _life; }
    // True from Destroy() on, while the object waits for the end of the frame.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class Scene;
    Lifetime _life;
    bool _destroying = false;
};

// A pointer to a scene object or component that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _watch(target ? target->Life().Watch() : LifetimeWatch{}) {}

    T* Get() const { return _target && !_watch.Expired() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* _target = nullptr;
    LifetimeWatch _watch;
};

// The "live" test for a Ref: the object exists and has not been destroyed.
template <class T>
bool IsLive(const Ref<T>& ref) {
    return ref.Get() != nullptr;
}

}  // namespace engine
