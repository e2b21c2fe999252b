#pragma once
// A container nested under another. Install(container) records the enclosing container and the
// outermost one, then installs as any container does, which gives it a locator of its own; its
// Dependency fields are filled from that locator by GetServices().
#include "codebase/container/Container.h"
#include "codebase/container/Dependency.h"

namespace codebase {

class MonoContainer : public Container, public DependencyOwner {
public:
    using Container::Install;
    void Install(Container& container);
    // The enclosing container's root.
    Container* GetRoot() override;

    Container* Root() const { return _rootContext; }
    Container* BaseContext() const { return _baseContext; }
    // Also recomputes the root.
    void SetBaseContext(Container* container);
    // The enclosing container's locator.
    ServiceLocator* ParentLocator() const { return _parentLocator; }

    // Fills this container's Dependency fields from its own locator.
    void GetServices();

private:
    ServiceLocator* _parentLocator = nullptr;
    Container* _baseContext = nullptr;
    Container* _rootContext = nullptr;
};

}  // namespace codebase
