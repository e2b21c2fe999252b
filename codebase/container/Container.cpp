/*
 * Prepares the scene's safe areas and creates the locator that registering and resolving go
 * through.
 */
#include "codebase/container/Container.h"

#include "codebase/container/SafeArea.h"

namespace codebase {

void Container::Install() {
    InitSafeAreas();
    // Installing again destroys the previous locator.
    _serviceLocator = std::make_unique<ServiceLocator>(*this);
}

void Container::OnDestroy() {
    SafeArea::CanInit = false;
}

ServiceLocator& Container::Locator() const {
    engine::Check(_serviceLocator != nullptr, [&] {
        return TypeName(typeid(*this)) + ": register and resolve only after Install()";
    });
    return *_serviceLocator;
}

void Container::InitSafeAreas() {
    SafeArea::CanInit = true;
    // The search starts at the scene's roots, so fitters outside this container's hierarchy are
    // initialised too.
    for (engine::GameObject* root : gameObject().scene().RootObjects())
        for (SafeArea* fitter : root->GetComponentsInChildren<SafeArea>(true)) fitter->Init();
}

}  // namespace codebase
