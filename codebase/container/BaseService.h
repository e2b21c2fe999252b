#pragma once
// The base of a plain service: an ordinary object that a container creates and owns. Its
// installation is that of a scene-object service: Init stores the locator, fills the
// Dependency fields, then applies the remote values of the Remote fields.
#include "codebase/container/Dependency.h"
#include "codebase/container/Initializable.h"
#include "codebase/remote/RemoteAttribute.h"
#include "engine/core/Lifetime.h"

namespace codebase {

class ServiceLocator;

class BaseService : public Initializable, public DependencyOwner, public RemoteOwner {
public:
    // Event subscriptions made by the service end with it.
    const engine::Lifetime& Life() const { return _life; }
    // Null until Init.
    ServiceLocator* Locator() const { return _serviceLocator; }

    // Applies the remote values again.
    virtual void Bind();
    // Runs Init; the entry point of ServiceLocator::InitAll.
    void Install(Container& container) override;
    void Init(Container& container) override;
    void Deinit() override {}

protected:
    // Fills every Dependency field from the locator by its declared type.
    void GetServices();

private:
    engine::Lifetime _life;
    ServiceLocator* _serviceLocator = nullptr;
};

}  // namespace codebase
