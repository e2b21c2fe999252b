/*
 * Makes a tween's end awaitable by polling an outcome record shared with the manager.
 */
#include "engine/tween/TweenAwait.h"

#include "engine/tween/TweenManager.h"

namespace engine {

namespace detail {
bool TweenCompletionAwaiter::await_resume() const noexcept {
    return outcome->completed;
}
}  // namespace detail

detail::TweenCompletionAwaiter Completion(TweenHandle handle) {
    detail::TweenCompletionAwaiter awaiter;
    awaiter.outcome = detail::TweenManager::Instance().OutcomeOf(handle);
    awaiter.wait.kind = RoutineWait::Kind::Predicate;
    // The predicate keeps its own reference, so the outcome outlives the tween's record.
    awaiter.wait.ready = [outcome = awaiter.outcome] { return outcome->done; };
    return awaiter;
}

}  // namespace engine
