#pragma once
// Lets anything observe whether an owner still exists. An owner holds a Lifetime; observers keep
// a LifetimeWatch, which reports Expired() once the owner is gone. Scene objects, components and
// plain services all own one, so events and routines never call into a destroyed owner.
#include <memory>

namespace engine {

class LifetimeWatch {
public:
    LifetimeWatch() = default;  // watches nothing: never expires
    bool Expired() const { return _watching && _token.expired(); }
    bool Watching() const { return _watching; }
    bool operator==(const LifetimeWatch& o) const {
        return !_token.owner_before(o._token) && !o._token.owner_before(_token);
    }

private:
    friend class Lifetime;
    explicit LifetimeWatch(std::weak_ptr<const char> token)
        : _token(std::move(token)), _watching(true) {}
    std::weak_ptr<const char> _token;
    bool _watching = false;
};

// The token is made by the first watch: most scene objects and components are never watched,
// and a scene holds thousands of them.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    LifetimeWatch Watch() const {
        if (!_token && !_ended) _token = std::make_shared<const char>(0);
        return LifetimeWatch(_token);
    }
    // Ends the lifetime early (before the owner's destructor), e.g. when a scene object is
    // destroyed but its memory is released later.
    void End() {
        _token.reset();
        _ended = true;
    }

private:
    mutable std::shared_ptr<const char> _token;
    bool _ended = false;
};

}  // namespace engine
