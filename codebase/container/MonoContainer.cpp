/*
 * Ties a nested container to its enclosing one before the ordinary installation runs, so the outer
 * root and locator are already recorded when Install() starts.
 */
#include "codebase/container/MonoContainer.h"

namespace codebase {

void MonoContainer::Install(Container& container) {
    SetBaseContext(&container);
    _parentLocator = container.GetServiceLocator();
    Install();
}

Container* MonoContainer::GetRoot() {
    return _baseContext ? _baseContext->GetRoot() : this;
}

void MonoContainer::SetBaseContext(Container* container) {
    _baseContext = container;
    // GetRoot is virtual, so nested containers pass the question outwards to the outermost one.
    _rootContext = container ? container->GetRoot() : nullptr;
}

void MonoContainer::GetServices() {
    engine::Check(GetServiceLocator() != nullptr,
                  [&] { return TypeName(typeid(*this)) + ".GetServices: not installed yet"; });
    FillDependencies(*GetServiceLocator());
}

}  // namespace codebase
