/*
 * Keeps services in a vector, which fixes their order, and in a map from type to vector position,
 * which finds them. Add writes both together, and the lookups and InitAll read them back.
 */
#include "codebase/container/ServiceLocator.h"

namespace codebase {

void ServiceLocator::Add(std::type_index type, Initializable* service) {
    // Runs before either container changes, so a duplicate key leaves the existing entry alone.
    engine::Check(!_index.contains(type), [&] {
        return "ServiceLocator: a service is already registered under " + TypeName(type);
    });
    _index.emplace(type, _entries.size());
    _entries.push_back({type, service});
}

const ServiceLocator::Slot* ServiceLocator::Find(std::type_index type) const {
    auto it = _index.find(type);
    // The pointer goes into _entries, so a later Add may invalidate it.
    return it == _index.end() ? nullptr : &_entries[it->second];
}

Initializable* ServiceLocator::Entry(std::type_index type) const {
    const Slot* slot = Find(type);
    engine::Check(slot != nullptr,
                  [&] { return "ServiceLocator: nothing is registered under " + TypeName(type); });
    return slot->service;
}

BaseMonoService* ServiceLocator::ResolveMonoService(std::type_index type) const {
    const Slot* slot = Find(type);
    return slot ? dynamic_cast<BaseMonoService*>(slot->service) : nullptr;
}

BaseService* ServiceLocator::ResolveService(std::type_index type) const {
    const Slot* slot = Find(type);
    return slot ? dynamic_cast<BaseService*>(slot->service) : nullptr;
}

void ServiceLocator::InitAll(Container& container) {
    // Install may register further services and make the vector reallocate, so the loop goes by
    // index and reads the size again each round.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Initializable* service = _entries[i].service;
        engine::Check(service != nullptr, [&] {
            return "ServiceLocator.InitAll: the entry under " + TypeName(_entries[i].type) +
                   " is empty; its service was not found in the scene";
        });
        service->Install(container);
    }
}

}  // namespace codebase
