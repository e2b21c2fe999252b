#pragma once
// Lets a routine wait for a tween or a sequence:
//   bool completed = co_await Completion(handle);
// The routine resumes in the first routine pass after the tween completed (true) or was killed
// (false). A handle that is already stale resumes it with false in the next pass; one that
// completed and is kept alive (auto-kill off), with true.
#include <memory>

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
struct TweenOutcome;

struct TweenCompletionAwaiter : ParkingAwaiter {
    std::shared_ptr<TweenOutcome> outcome;
    bool await_resume() const noexcept;
};
}  // namespace detail

detail::TweenCompletionAwaiter Completion(TweenHandle handle);

}  // namespace engine
