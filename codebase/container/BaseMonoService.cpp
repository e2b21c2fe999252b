/*
 * Installs a scene-object service through the virtual Init, so a subclass's override runs; Bind
 * repeats only the remote step.
 */
#include "codebase/container/BaseMonoService.h"

#include "codebase/container/Container.h"
#include "codebase/remote/QuibRC.h"

namespace codebase {

void BaseMonoService::Install(Container& container) {
    Init(container);
}

void BaseMonoService::Bind() {
    QuibRC::Find(*this);
}

void BaseMonoService::Init(Container& container) {
    _serviceLocator = container.GetServiceLocator();
    // GetServices dereferences the locator, so a null one must stop here.
    engine::Check(_serviceLocator != nullptr, [&] {
        return TypeName(typeid(*this)) + ".Init: its container has not been installed";
    });
    GetServices();
    QuibRC::Find(*this);
}

void BaseMonoService::GetServices() {
    FillDependencies(*_serviceLocator);
}

}  // namespace codebase
