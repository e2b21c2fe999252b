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
// T must be complete where the owning class is defined: its header includes the dependency's.
// Two services that need each other resolve one side with Locator()->Resolve<T>() in Init.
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
    // `fill` resolves the field; it is chosen where the owner is constructed, the one place
    // that needs the dependency's type complete.
    using FillFunction = void (*)(DependencyBase& field, const ServiceLocator& locator);
    explicit DependencyBase(FillFunction fill) : _fill(fill) {}
    ~DependencyBase() = default;

private:
    friend class DependencyOwner;
    void Fill(const ServiceLocator& locator) { _fill(*this, locator); }
    FillFunction _fill;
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
    explicit Dependency(DependencyOwner* owner) : DependencyBase(&FillField) {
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
    static void FillField(DependencyBase& field, const ServiceLocator& locator) {
        constexpr bool mono = std::is_base_of_v<BaseMonoService, T>;
        static_cast<Dependency&>(field)._service =
            dynamic_cast<T*>(detail::ResolveDependency(locator, typeid(T), mono));
    }

    T* _service = nullptr;
};

}  // namespace codebase
