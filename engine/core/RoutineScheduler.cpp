/*
 * Keeps the list of started routines and resumes each one whose wait is over. Start runs a routine
 * at once to its first wait; after that, ResumeDue takes one pass over the list, checking the
 * host, then the wait. Stopping has two steps, marking the state and releasing its frames, because
 * a routine may stop itself while it runs. During a pass entries are only marked, and the sweep at
 * its end removes them.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Error.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A timed wait is over when the clock is at least its end, allowing for the rounding of
// float durations against a 1/60 s frame clock.
constexpr double TimeTolerance = 1e-6;

void Report(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ReportError(e, "a routine");
    } catch (...) {
        std::cerr << "routine stopped by an unknown error\n";
    }
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Behaviour* host, const Lifetime& hostLife,
                                      Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->id = ++_nextId;
    state->host = host;
    state->hostLife = hostLife.Watch();
    state->root = std::move(routine);
    // Must be set before the first resume, since the first wait writes itself through this
    // pointer.
    state->root.GetHandle().promise().state = state.get();
    state->current = state->root.GetHandle();
    // Listed before it runs, so that a StopAll called from inside the routine finds it. The local
    // pointer keeps the state alive even if that call takes it off the list.
    _states.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.current.resume();
    state.running = false;
    auto& promise = state.root.GetHandle().promise();
    if (state.root.Done()) {
        state.finished = true;
        // The error lives in the root's promise, so it has to be reported before Release destroys
        // the frame.
        if (promise.error) Report(promise.error);
    }
    // Also completes a stop requested during the resume, when Release had to leave the running
    // frame alone.
    if (state.finished || state.stopped) Release(state);
}

// Destroys the routine's frames (root first, which destroys the nested ones it holds).
void RoutineScheduler::Release(RoutineState& state) {
    if (state.running) return;  // the frame is on the stack; Resume releases it afterwards
    state.root = Routine();
    state.current = {};
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    // A wait begun in frame 10 is not looked at until the count reaches 11, so even a zero-second
    // wait gives up the rest of the frame.
    if (state.wait.beganInFrame >= Time::FrameCount()) return false;
    switch (state.wait.kind) {
        case RoutineWait::Kind::Frame:
            return true;
        case RoutineWait::Kind::ScaledTime:
            return Time::Now() + TimeTolerance >= state.wait.until;
        case RoutineWait::Kind::RealTime:
            return Time::UnscaledNow() + TimeTolerance >= state.wait.until;
        case RoutineWait::Kind::Predicate:
            return !state.wait.ready || state.wait.ready();
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    _inPass = true;
    // Index loop: routines started during the pass are appended and wait for the next frame.
    size_t count = _states.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a routine that starts another one can make the vector
        // reallocate during the resume.
        std::shared_ptr<RoutineState> state = _states[i];
        if (state->finished || state->stopped) continue;
        if (state->hostLife.Expired()) {
            state->stopped = true;
            Release(*state);
            continue;
        }
        if (IsDue(*state)) Resume(*state);
    }
    _inPass = false;
    // Erasing waits until here because removal inside the loop would shift the indices it walks.
    // Routines that finished in Start outside a pass are swept here too.
    std::erase_if(_states, [](const auto& s) { return s->finished || s->stopped; });
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle._state.lock();
    if (!state || state->finished || state->stopped) return;
    state->stopped = true;
    Release(*state);
    if (!_inPass) std::erase(_states, state);
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    for (auto& state : _states)
        if (state->host == host && !state->finished && !state->stopped) {
            state->stopped = true;
            // A routine of this host that is running now is only marked here; its frames go when
            // its resume returns.
            Release(*state);
        }
    if (!_inPass) std::erase_if(_states, [](const auto& s) { return s->stopped; });
}

void RoutineScheduler::StopEverything() {
    for (auto& state : _states) {
        state->stopped = true;
        Release(*state);
    }
    if (!_inPass) _states.clear();
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(_states.begin(), _states.end(), [](const auto& s) {
        // Finished and stopped entries can stay listed until the next sweep, so the list's size
        // would count too many.
        return !s->finished && !s->stopped;
    }));
}

}  // namespace engine
