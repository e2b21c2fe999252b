#pragma once
// A scene's container: a behaviour that owns the scene's ServiceLocator. A subclass's start is
//     ContainerManager::AddContainer(this); Install();
// where its Install() calls Container::Install() first, registers its services in a fixed
// order, then calls GetServiceLocator()->InitAll(*this). Registration forwards to the locator;
// scene-object services are searched for in this container's own hierarchy.
#include <memory>

#include "codebase/container/ServiceLocator.h"
#include "engine/scene/Component.h"

namespace codebase {

class Container : public engine::Behaviour {
public:
    // Prepares the scene's safe-area fitters, then creates a new, empty locator.
    virtual void Install();
    virtual void Uninstall() {}
    // The outermost container; this one unless it is nested.
    virtual Container* GetRoot() { return this; }

    // Null before Install.
    ServiceLocator* GetServiceLocator() const { return _serviceLocator.get(); }

    template <class T>
    T* Register() {
        return Locator().Register<T>();
    }
    template <class T>
    T* Register(std::unique_ptr<T> service) {
        return Locator().Register<T>(std::move(service));
    }
    template <class T>
    T* Register(T* service) {
        return Locator().Register<T>(service);
    }
    template <class T>
    T* RegisterAs(const std::type_info& type) {
        return Locator().RegisterAs<T>(type);
    }
    template <class T>
    T* RegisterAs(std::unique_ptr<T> service, const std::type_info& type) {
        return Locator().RegisterAs<T>(std::move(service), type);
    }
    template <class T>
    T* RegisterAs(T* service, const std::type_info& type) {
        return Locator().RegisterAs<T>(service, type);
    }
    // With no parent, this container's own object.
    template <class T>
    T* RegisterMono(engine::GameObject* parent = nullptr) {
        return Locator().RegisterMono<T>(parent ? parent : &gameObject());
    }
    template <class T>
    T* RegisterMonoAs(const std::type_info& type, engine::GameObject* parent = nullptr) {
        return Locator().RegisterMonoAs<T>(type, parent ? parent : &gameObject());
    }
    template <class T>
    T* Resolve() const {
        return Locator().Resolve<T>();
    }

    // The first T in this container's own hierarchy, without the registry.
    template <class T>
    T* FindMonoService() const {
        return gameObject().GetComponentInChildren<T>();
    }

    // Clears the safe-area fitters' permission to initialise; an override calls it.
    void OnDestroy() override;

private:
    ServiceLocator& Locator() const;
    void InitSafeAreas();

    std::unique_ptr<ServiceLocator> _serviceLocator;
};

}  // namespace codebase
