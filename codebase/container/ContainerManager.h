#pragma once
// The class-wide directory of containers, keyed by the container's class name (such as
// "GameContainer"). It survives scene reloads; a container that starts replaces the entry of
// the one before it, and an entry whose container is gone reads as null.
#include <map>
#include <optional>
#include <string>

#include "codebase/container/Container.h"
#include "codebase/container/TypeName.h"

namespace codebase {

class ContainerManager {
public:
    using Directory = std::map<std::string, engine::Ref<Container>>;

    // Created on first use.
    static Directory& Containers();
    static void CheckDictionary();
    // Under its runtime class name, replacing any entry there; returns `container`.
    static Container* AddContainer(Container* container);
    // The container stored under T's class name (null once it is gone); no entry is an error.
    template <class T>
    static T* Get() {
        auto it = Containers().find(TypeName<T>());
        engine::Check(it != Containers().end(), [] {
            return "ContainerManager: no container " + TypeName<T>() + " has started";
        });
        return dynamic_cast<T*>(it->second.Get());
    }

private:
    static inline std::optional<Directory> _containers;
};

}  // namespace codebase
