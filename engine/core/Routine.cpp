/*
 * Moves control between coroutine frames and records what a suspended routine waits for. Parking
 * stores the innermost frame and its wait in the shared RoutineState and returns control to
 * whoever resumed it. Run instead jumps straight into the child, whose final suspension jumps back
 * to the parent.
 */
#include "engine/core/Routine.h"

#include "engine/core/Error.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(o._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto parent = h.promise().continuation) return parent;
    // A root has no parent, so control returns to the caller of resume(), with the frame kept at
    // its final suspension for Done() to see.
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->finished && !state->stopped;
}

namespace detail {

void ParkingAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* state = h.promise().state;
    Check(state != nullptr, "a routine must be started on a behaviour before it can wait");
    // With nested routines this is the innermost frame, so the next resume goes directly to it and
    // not through its parents.
    state->current = h;
    state->wait = std::move(wait);
    state->wait.beganInFrame = Time::FrameCount();
}

std::coroutine_handle<> RunAwaiter::await_suspend(Routine::Handle parent) {
    auto& promise = child.GetHandle().promise();
    // The child shares the parent's state so that its own waits park in the same record.
    promise.state = parent.promise().state;
    promise.continuation = parent;
    return child.GetHandle();
}

void RunAwaiter::await_resume() {
    // An empty child counts as done and is never entered, so there is no promise to read.
    if (!child.Valid()) return;
    // An error that ended the child surfaces in the parent at its co_await, where the parent can
    // catch it.
    if (auto error = child.GetHandle().promise().error) std::rethrow_exception(error);
}

}  // namespace detail

namespace {
detail::ParkingAwaiter Park(RoutineWait::Kind kind, double until = 0,
                            std::function<bool()> ready = {}) {
    detail::ParkingAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.until = until;
    awaiter.wait.ready = std::move(ready);
    return awaiter;
}
}  // namespace

detail::ParkingAwaiter NextFrame() { return Park(RoutineWait::Kind::Frame); }

detail::ParkingAwaiter Seconds(float seconds) {
    return Park(RoutineWait::Kind::ScaledTime, Time::Now() + seconds);
}

detail::ParkingAwaiter SecondsRealtime(float seconds) {
    return Park(RoutineWait::Kind::RealTime, Time::UnscaledNow() + seconds);
}

detail::ParkingAwaiter Until(std::function<bool()> ready) {
    return Park(RoutineWait::Kind::Predicate, 0, std::move(ready));
}

detail::RunAwaiter Run(Routine child) { return {std::move(child)}; }

}  // namespace engine
