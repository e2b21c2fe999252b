#pragma once
// The base of a scene-object service: a behaviour that a container finds in its hierarchy and
// registers. Init stores the locator, fills the Dependency fields, then applies the remote
// values of the Remote fields. Subclasses override Init, call the base first, then resolve
// what else they need and subscribe to events.
#include "codebase/container/Dependency.h"
#include "codebase/container/Initializable.h"
#include "codebase/remote/RemoteAttribute.h"
#include "engine/scene/Component.h"

namespace codebase {

class ServiceLocator;

class BaseMonoService : public engine::Behaviour,
                        public Initializable,
                        public DependencyOwner,
                        public RemoteOwner {
public:
    // Null until Init.
    ServiceLocator* Locator() const { return _serviceLocator; }

    // Runs Init; the entry point of ServiceLocator::InitAll.
    void Install(Container& container) override;
    // Applies the remote values again.
    virtual void Bind();
    void Init(Container& container) override;
    void Deinit() override {}

protected:
    // Fills every Dependency field from the locator by its declared type.
    void GetServices();

private:
    ServiceLocator* _serviceLocator = nullptr;
};

}  // namespace codebase
