/*
 * Keeps one container per runtime class name in a map created on first access.
 */
#include "codebase/container/ContainerManager.h"

namespace codebase {

void ContainerManager::CheckDictionary() {
    if (!_containers) _containers.emplace();
}

ContainerManager::Directory& ContainerManager::Containers() {
    CheckDictionary();
    return *_containers;
}

Container* ContainerManager::AddContainer(Container* container) {
    engine::Check(container != nullptr, "ContainerManager.AddContainer needs a container");
    std::string key = TypeName(typeid(*container));
    // emplace leaves an existing key untouched, so the old entry has to go first.
    Containers().erase(key);
    Containers().emplace(key, container);
    return container;
}

}  // namespace codebase
