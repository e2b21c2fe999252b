/*
 * Fills an owner's fields in order, each through its own typed function, which comes back here for
 * the lookup.
 */
#include "codebase/container/Dependency.h"

#include "codebase/container/ServiceLocator.h"

namespace codebase {

void DependencyOwner::FillDependencies(const ServiceLocator& locator) {
    for (DependencyBase* dependency : _dependencies) dependency->Fill(locator);
}

// Defined here because the header only forward-declares ServiceLocator.
Initializable* detail::ResolveDependency(const ServiceLocator& locator, std::type_index type,
                                         bool monoService) {
    if (monoService) return locator.ResolveMonoService(type);
    return locator.ResolveService(type);
}

}  // namespace codebase
