#pragma once
// The registry of one scene's services: a map from a type to a service, iterated in the order
// of registration (entries are never removed). Plain services created here are owned here;
// scene-object services belong to the scene and are only referenced. InitAll installs every
// entry in registration order, which is therefore the order in which services subscribe to
// events. Broken promises (a duplicate key, a missing key, a wrong type, a missing scene-object
// service) are ProgrammingErrors naming the type.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "codebase/container/BaseMonoService.h"
#include "codebase/container/BaseService.h"
#include "codebase/container/TypeName.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"

namespace codebase {

class Container;

class ServiceLocator {
public:
    explicit ServiceLocator(Container& container) : _container(container) {}
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    Container& GetContainer() const { return _container; }

    // A new T, owned here, under T.
    template <class T>
    T* Register() {
        return Register<T>(std::make_unique<T>());
    }
    // `service` under T (the type argument, not its runtime class). The first overload takes
    // ownership; the second references an object that outlives the locator.
    template <class T>
    T* Register(std::unique_ptr<T> service) {
        T* raw = Register<T>(service.get());
        _owned.push_back(std::move(service));
        return raw;
    }
    template <class T>
    T* Register(T* service) {
        static_assert(std::is_base_of_v<Initializable, T>, "services implement Initializable");
        Add(typeid(T), service);
        return service;
    }
    // A new T (or `service`) under its runtime class first, then under `type`. When the second
    // entry fails as a duplicate, the first one stays.
    template <class T>
    T* RegisterAs(const std::type_info& type) {
        return RegisterAs<T>(std::make_unique<T>(), type);
    }
    template <class T>
    T* RegisterAs(std::unique_ptr<T> service, const std::type_info& type) {
        T* raw = service.get();
        _owned.push_back(std::move(service));
        return RegisterAs<T>(raw, type);
    }
    template <class T>
    T* RegisterAs(T* service, const std::type_info& type) {
        static_assert(std::is_base_of_v<Initializable, T>, "services implement Initializable");
        engine::Check(service != nullptr,
                      [] { return "RegisterAs<" + TypeName<T>() + "> needs a service"; });
        Add(typeid(*service), service);
        Add(type, service);
        return service;
    }
    // The first T on `parent` or its active descendants, depth first; with no parent, the
    // first active object of the loaded scene carrying a T. Not found: an empty entry under T,
    // which InitAll later stops at.
    template <class T>
    T* RegisterMono(engine::GameObject* parent = nullptr) {
        static_assert(std::is_base_of_v<BaseMonoService, T>,
                      "RegisterMono takes a BaseMonoService");
        T* service = FindMono<T>(parent);
        Add(typeid(T), service);
        return service;
    }
    // The same, under its runtime class first and then under `type`; not found is an error here.
    template <class T>
    T* RegisterMonoAs(const std::type_info& type, engine::GameObject* parent = nullptr) {
        static_assert(std::is_base_of_v<BaseMonoService, T>,
                      "RegisterMonoAs takes a BaseMonoService");
        T* service = FindMono<T>(parent);
        engine::Check(service != nullptr, [&] {
            return "RegisterMonoAs: no scene-object service " + TypeName<T>() +
                   " was found to register as " + TypeName(type);
        });
        return RegisterAs<T>(service, type);
    }

    // The service under exactly T; an empty entry yields null.
    template <class T>
    T* Resolve() const {
        Initializable* service = Entry(typeid(T));
        if (!service) return nullptr;
        T* typed = dynamic_cast<T*>(service);
        engine::Check(typed != nullptr, [&] {
            return "Resolve<" + TypeName<T>() + ">: the service under " + TypeName<T>() + " is a " +
                   TypeName(typeid(*service));
        });
        return typed;
    }
    // The object under exactly `type` if it is a service of that kind; otherwise null.
    BaseMonoService* ResolveMonoService(std::type_index type) const;
    BaseService* ResolveService(std::type_index type) const;

    // Install(container) on every entry in registration order; an empty entry is an error
    // that leaves the later entries uninstalled. Entries added meanwhile are installed too.
    void InitAll(Container& container);

    size_t Count() const { return _entries.size(); }
    // The entries' types in registration order.
    std::vector<std::type_index> EntryTypes() const {
        std::vector<std::type_index> types;
        for (const Slot& slot : _entries) types.push_back(slot.type);
        return types;
    }

private:
    struct Slot {
        std::type_index type;
        Initializable* service;
    };

    template <class T>
    static T* FindMono(engine::GameObject* parent) {
        if (parent) return parent->GetComponentInChildren<T>();
        return engine::CurrentScene().FindObjectOfType<T>();
    }
    void Add(std::type_index type, Initializable* service);
    // The entry under `type`; a missing key is an error.
    Initializable* Entry(std::type_index type) const;
    const Slot* Find(std::type_index type) const;

    Container& _container;
    std::vector<Slot> _entries;                          // registration order
    std::unordered_map<std::type_index, size_t> _index;  // type -> position in _entries
    std::vector<std::unique_ptr<Initializable>> _owned;
};

}  // namespace codebase
