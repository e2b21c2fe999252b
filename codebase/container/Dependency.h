#pragma once
// Service references that register themselves where they are declared:
//
//     Dependency<GridService> _gridService{this};
//
// The constructor appends the field to its owner's list (DependencyOwner); the owner's
// GetServices() walks the list and fills every field from the locator by its declared type T:
// the entry under exactly T, when it is a scene-object service (T derives from BaseMonoService)
// or a plain service (T derives from BaseService). A field is overwritten at every fill, with
// empty when nothing fitting is registered under exactly T: a field declared with a base type
// is filled only when a service was registered under that base type. Filling never fails.
// Only service types can be declared (a static_assert); a reference of any other type is an
// ordinary member that no fill touches.
//
// T must be complete wherever the owning class is constructed. A class that only
// forward-declares a dependency's type defines its constructor in its .cpp.
#include <type_traits>
#include <typeindex>
#include <vector>

#include "codebase/container/Initializable.h"

namespace codebase {

class BaseMonoService;
class BaseService;
class ServiceLocator;

class DependencyBase {
public:
    DependencyBase(const DependencyBase&) = delete;
    DependencyBase& operator=(const DependencyBase&) = delete;

protected:
    DependencyBase() = default;
    ~DependencyBase() = default;

private:
    friend class DependencyOwner;
    virtual void Fill(const ServiceLocator& locator) = 0;
};

// Holds the Dependency fields of one object in declaration order (base classes' first).
class DependencyOwner {
public:
    DependencyOwner() = default;
    DependencyOwner(const DependencyOwner&) = delete;
    DependencyOwner& operator=(const DependencyOwner&) = delete;
    virtual ~DependencyOwner() = default;

    // Fills every declared Dependency field from `locator`.
    void FillDependencies(const ServiceLocator& locator);

private:
    template <class T>
    friend class Dependency;
    std::vector<DependencyBase*> _dependencies;
};

namespace detail {
// The locator's entry under exactly `type` if it is a scene-object service (`monoService`) or a
// plain service (otherwise); null in every other case.
Initializable* ResolveDependency(const ServiceLocator& locator, std::type_index type,
                                 bool monoService);
}  // namespace detail

template <class T>
class Dependency final : public DependencyBase {
public:
    explicit Dependency(DependencyOwner* owner) {
        static_assert(std::is_base_of_v<BaseMonoService, T> || std::is_base_of_v<BaseService, T>,
                      "a Dependency is declared with a service type (BaseMonoService or "
                      "BaseService and their subclasses)");
        owner->_dependencies.push_back(this);
    }

    T* Get() const { return _service; }
    T* operator->() const { return _service; }
    T& operator*() const { return *_service; }
    explicit operator bool() const { return _service != nullptr; }

private:
    void Fill(const ServiceLocator& locator) override {
        constexpr bool mono = std::is_base_of_v<BaseMonoService, T>;
        _service = dynamic_cast<T*>(detail::ResolveDependency(locator, typeid(T), mono));
    }

    T* _service = nullptr;
};

}  // namespace codebase
