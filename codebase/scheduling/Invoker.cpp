/*
 * Wraps an action in a routine that counts frames, then starts it on the given behaviour or, with
 * a null source, on the global host.
 */
#include "codebase/scheduling/Invoker.h"

#include "codebase/scheduling/GlobalCoroutineHandler.h"

namespace codebase::Invoker {

namespace {
engine::Routine AfterFrames(std::function<void()> action, int count) {
    // A negative count, like 0, waits for no frame.
    for (int i = 0; i < count; ++i) co_await engine::NextFrame();
    if (action) action();
}
}  // namespace

engine::RoutineHandle InvokeAfterFrame(std::function<void()> action, int count,
                                       engine::Behaviour* source) {
    engine::Behaviour& host = source ? *source : GlobalCoroutineHandler::Instance();
    return host.StartRoutine(AfterFrames(std::move(action), count));
}

}  // namespace codebase::Invoker
