/*
 * Installs a plain service: locator, then dependencies, then remote values, the last of which Bind
 * can repeat alone.
 */
#include "codebase/container/BaseService.h"

#include "codebase/container/Container.h"
#include "codebase/remote/QuibRC.h"

namespace codebase {

void BaseService::Bind() {
    QuibRC::Find(*this);
}

void BaseService::Install(Container& container) {
    Init(container);
}

void BaseService::Init(Container& container) {
    _serviceLocator = container.GetServiceLocator();
    // The locator is null until Container::Install has run, and GetServices dereferences it.
    engine::Check(_serviceLocator != nullptr, [&] {
        return TypeName(typeid(*this)) + ".Init: its container has not been installed";
    });
    GetServices();
    QuibRC::Find(*this);
}

void BaseService::GetServices() {
    FillDependencies(*_serviceLocator);
}

}  // namespace codebase
