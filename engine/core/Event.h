#pragma once
// Multicast events with the semantics of C#-style delegates:
// - Raise() calls the handlers synchronously, in subscription order.
// - The same (owner, member) may be added twice; it then runs twice. Remove() takes away one
//   entry, the most recently added match, as a delegate removal does.
// - The handler list is fixed when a raise starts: a handler added during a raise first runs in
//   the next raise; a handler removed during a raise still runs in this one if it has not run
//   yet (the raise walks the list it started with). Nested raises each walk their own list.
// - A handler whose owner has been destroyed is never called, and its entry is dropped.
// Handlers given as lambdas get an id from Add() to remove them by.
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

using HandlerId = unsigned long long;

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A member handler; `owner` must offer Life() (scene objects, components, services do).
    template <class T>
    HandlerId Add(T* owner, void (T::*method)(Args...)) {
        return Push(owner->Life().Watch(), MemberKey(owner, method),
                    [owner, method](Args... args) { (owner->*method)(args...); });
    }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        RemoveLast(MemberKey(owner, method));
    }

    // A handler tied to `owner`'s lifetime.
    HandlerId Add(const Lifetime& owner, std::function<void(Args...)> handler) {
        return Push(owner.Watch(), {}, std::move(handler));
    }
    // A handler with no owner: it lives until removed.
    HandlerId Add(std::function<void(Args...)> handler) {
        return Push(LifetimeWatch{}, {}, std::move(handler));
    }
    void Remove(HandlerId id) {
        auto& list = Handlers();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->id == id) {
                Erase(std::next(it).base());
                return;
            }
    }

    void Clear() { _handlers = std::make_shared<List>(); }
    size_t Count() const { return _handlers ? _handlers->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        if (!_handlers || _handlers->empty()) return;
        std::shared_ptr<const List> snapshot = _handlers;  // copy-on-write keeps it fixed
        bool anyExpired = false;
        for (const auto& entry : *snapshot) {
            if (entry->owner.Expired()) {
                anyExpired = true;
                continue;
            }
            entry->handler(args...);
        }
        if (anyExpired) DropExpired();
    }

private:
    // Identifies a member handler: the owner's address and the member pointer's bytes.
    struct Key {
        const void* owner = nullptr;
        unsigned char method[sizeof(void (Event::*)()) * 2] = {};
        bool valid = false;
        bool operator==(const Key& o) const {
            return valid && o.valid && owner == o.owner &&
                   std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        HandlerId id;
        LifetimeWatch owner;
        Key key;
        std::function<void(Args...)> handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    template <class T, class M>
    static Key MemberKey(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method), "member pointer too large");
        Key key;
        key.owner = owner;
        std::memcpy(key.method, &method, sizeof(M));
        key.valid = true;
        return key;
    }

    // The list to change. A raise in progress holds the old list, so change a copy then.
    List& Handlers() {
        if (!_handlers) _handlers = std::make_shared<List>();
        if (_handlers.use_count() > 1) _handlers = std::make_shared<List>(*_handlers);
        return *_handlers;
    }
    HandlerId Push(LifetimeWatch owner, Key key, std::function<void(Args...)> handler) {
        HandlerId id = ++_nextId;
        Handlers().push_back(std::make_shared<const Entry>(Entry{id, owner, key, std::move(handler)}));
        return id;
    }
    void RemoveLast(const Key& key) {
        auto& list = Handlers();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->key == key) {
                Erase(std::next(it).base());
                return;
            }
    }
    void Erase(typename List::iterator it) { _handlers->erase(it); }
    void DropExpired() {
        auto& list = Handlers();
        std::erase_if(list, [](const auto& e) { return e->owner.Expired(); });
    }

    std::shared_ptr<List> _handlers;
    HandlerId _nextId = 0;
};

}  // namespace engine
