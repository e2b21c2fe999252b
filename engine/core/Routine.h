#pragma once
// Routines: behaviour written straight down as C++20 coroutines, resumed once per frame by the
// behaviour that hosts them. A routine runs at once when started, up to its first co_await.
// What it can wait for:
//   co_await NextFrame();            the next frame
//   co_await Seconds(s);             s seconds of scaled time
//   co_await SecondsRealtime(s);     s seconds of real time
//   co_await Until(predicate);       the first frame in which predicate() is true
//   co_await Run(OtherRoutine());    another routine, run inline to its end
// A wait that begins in frame N is first checked in frame N + 1; a timed wait resumes in the
// first frame whose clock is at least s past the frame the wait began in. Stopping a routine, or
// its host being deactivated or destroyed, destroys its frames: it never resumes, and the locals
// of each frame are destroyed as usual. Take parameters by value: a reference argument dangles
// after the first suspension.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Lifetime.h"

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        RoutineState* state = nullptr;          // shared by a root routine and its nested ones
        std::coroutine_handle<> continuation;   // the routine waiting on this one in Run()
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle GetHandle() const { return _handle; }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, ScaledTime, RealTime, Predicate } kind = Kind::Frame;
    double until = 0;               // clock value for the timed kinds
    std::function<bool()> ready;    // for Predicate
    int64_t beganInFrame = 0;
};

// One started routine tree: its root, the frame currently suspended and what it waits for.
struct RoutineState {
    uint64_t id = 0;
    Routine root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    Behaviour* host = nullptr;
    LifetimeWatch hostLife;
    bool running = false;   // being resumed right now
    bool stopped = false;   // asked to stop; its frames go once it is not running
    bool finished = false;
};

// Names a started routine; empty or stale handles are ignored by StopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    // True while the routine has not finished and has not been stopped.
    bool IsRunning() const;
    bool Empty() const { return _state.expired(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineState> _state;
};

namespace detail {
// Base of the awaiters that park the routine in the scheduler.
struct ParkingAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct RunAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.Done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent);
    void await_resume();
};
}  // namespace detail

detail::ParkingAwaiter NextFrame();
detail::ParkingAwaiter Seconds(float seconds);
detail::ParkingAwaiter SecondsRealtime(float seconds);
detail::ParkingAwaiter Until(std::function<bool()> ready);
detail::RunAwaiter Run(Routine child);

}  // namespace engine
