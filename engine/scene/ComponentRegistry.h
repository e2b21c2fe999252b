#pragma once
// Every live component of one class, in creation order, for the systems that walk them all
// (physics bodies, springs, colliders). Joining and leaving cost the same however many there
// are: a component that leaves leaves a hole, and the next walk closes the holes in one pass,
// keeping the order. A scene of thousands then tears down in one pass, not one per component.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
public:
    // `slot` is where each member keeps its place in the list.
    explicit ComponentRegistry(size_t T::*slot) : _slot(slot) {}

    void Add(T* member) {
        member->*_slot = _members.size();
        _members.push_back(member);
    }
    // Nothing for one that never joined (its attaching failed).
    void Remove(T* member) {
        const size_t slot = member->*_slot;
        if (slot >= _members.size() || _members[slot] != member) return;
        _members[slot] = nullptr;
        ++_holes;
    }
    // Never call Add or Remove while walking the list this returns.
    const std::vector<T*>& All() {
        if (_holes) CloseHoles();
        return _members;
    }

private:
    void CloseHoles() {
        size_t kept = 0;
        for (T* member : _members)
            if (member) {
                member->*_slot = kept;
                _members[kept++] = member;
            }
        _members.resize(kept);
        _holes = 0;
    }

    size_t T::*_slot;
    std::vector<T*> _members;
    size_t _holes = 0;
};

}  // namespace engine
