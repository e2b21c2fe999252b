#pragma once
// Remote fields: tunables that take a remote value under their own field name when their object
// initialises (QuibRC::Find). They register themselves where they are declared, so a key never
// drifts from its field:
//
//     REMOTE(int, _claimThreshold, 10);           // an instance field
//     REMOTE_STATIC(float, _eventDelayTime, 0.5f);  // a class-wide field
//
// A class-wide field is a static RemoteStatic<T> plus one small member, RemoteStatic<T>::Visit,
// that lets every object of the class visit it; REMOTE_STATIC declares both. Remote values reach
// 32-bit int, 32-bit float and text fields; other types cannot be declared remote.
//
// Which fields an object visits, in order (RemoteOwner::VisibleRemoteFields): the instance and
// class-wide fields declared by its own runtime class, in declaration order; then the instance
// fields of its base classes, nearest base first, except those marked FieldAccess::Private.
// Class-wide fields of a base class are not visited through a subclass's objects.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Error.h"

namespace codebase {

using RemoteValue = std::variant<int, float, std::string>;

// Private: the field is private to its class, so objects of subclasses do not visit it.
enum class FieldAccess { Inherited, Private };

class RemoteAttribute;

// Holds the remote fields of one object in construction order (base classes' first).
class RemoteOwner {
public:
    RemoteOwner() = default;
    RemoteOwner(const RemoteOwner&) = delete;
    RemoteOwner& operator=(const RemoteOwner&) = delete;
    virtual ~RemoteOwner() = default;

    // The fields QuibRC visits for this object, in visiting order (see above).
    std::vector<RemoteAttribute*> VisibleRemoteFields() const;

private:
    friend class RemoteAttribute;
    std::vector<RemoteAttribute*> _remoteFields;
};

// One remote field as QuibRC hands it to OnFieldFound: its name, and its value by type.
class RemoteAttribute {
public:
    RemoteAttribute(const RemoteAttribute&) = delete;
    RemoteAttribute& operator=(const RemoteAttribute&) = delete;

    const std::string& Name() const { return _name; }
    bool IsClassWide() const { return _classWide; }
    FieldAccess Access() const { return _access; }
    const std::type_info& DeclaringClass() const { return *_declaringClass; }

    virtual RemoteValue CurrentValue() const = 0;
    // A value of another type than the field's is a programming error.
    virtual void Assign(const RemoteValue& value) = 0;

protected:
    RemoteAttribute(RemoteOwner* owner, const std::type_info& declaringClass, std::string name,
                    bool classWide, FieldAccess access);
    ~RemoteAttribute() = default;

    template <class T>
    const T& Expect(const RemoteValue& value) const {
        const T* typed = std::get_if<T>(&value);
        engine::Check(typed != nullptr,
                      [&] { return "remote field " + _name + " got a value of another type"; });
        return *typed;
    }

private:
    std::string _name;
    const std::type_info* _declaringClass;
    bool _classWide;
    FieldAccess _access;
};

template <class T>
concept RemoteType =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

// An instance remote field; reads as its value.
template <RemoteType T>
class Remote final : public RemoteAttribute {
public:
    template <class Owner>
    Remote(Owner* owner, std::string name, T value, FieldAccess access = FieldAccess::Inherited)
        : RemoteAttribute(owner, typeid(Owner), std::move(name), false, access),
          _value(std::move(value)) {
        static_assert(std::is_base_of_v<RemoteOwner, Owner>, "remote fields live in a RemoteOwner");
    }

    const T& Get() const { return _value; }
    operator const T&() const { return _value; }
    Remote& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    RemoteValue CurrentValue() const override { return _value; }
    void Assign(const RemoteValue& value) override { _value = Expect<T>(value); }

private:
    T _value;
};

// A class-wide remote field; reads as its value. Objects of the declaring class visit it
// through a Visit member declared right after it.
template <RemoteType T>
class RemoteStatic {
public:
    constexpr RemoteStatic(const char* name, T value) : _name(name), _value(std::move(value)) {}
    RemoteStatic(const RemoteStatic&) = delete;
    RemoteStatic& operator=(const RemoteStatic&) = delete;

    const char* Name() const { return _name; }
    const T& Get() const { return _value; }
    operator const T&() const { return _value; }
    RemoteStatic& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    class Visit final : public RemoteAttribute {
    public:
        template <class Owner>
        Visit(Owner* owner, RemoteStatic& field)
            : RemoteAttribute(owner, typeid(Owner), field.Name(), true, FieldAccess::Inherited),
              _field(field) {
            static_assert(std::is_base_of_v<RemoteOwner, Owner>,
                          "remote fields live in a RemoteOwner");
        }
        RemoteValue CurrentValue() const override { return _field._value; }
        void Assign(const RemoteValue& value) override { _field._value = Expect<T>(value); }

    private:
        RemoteStatic& _field;
    };

private:
    const char* _name;
    T _value;
};

}  // namespace codebase

// The field's name written once. Optional trailing argument of REMOTE: FieldAccess::Private.
// clang-format off
#define REMOTE(type, name, ...) ::codebase::Remote<type> name{this, #name, __VA_ARGS__}
#define REMOTE_STATIC(type, name, value)                             \
    static inline ::codebase::RemoteStatic<type> name{#name, value}; \
    ::codebase::RemoteStatic<type>::Visit name##Visit_{this, name}
// clang-format on
