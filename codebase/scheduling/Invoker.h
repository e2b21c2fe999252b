#pragma once
// Runs an action a number of frames later, on a host behaviour (or the global host).
#include <functional>

#include "engine/scene/Component.h"

namespace codebase::Invoker {

// With count 0 the action runs at once, inside the call. Otherwise it runs in the routine pass
// `count` frames later, unless its host has gone by then. Returns the routine's handle.
engine::RoutineHandle InvokeAfterFrame(std::function<void()> action, int count = 1,
                                       engine::Behaviour* source = nullptr);

}  // namespace codebase::Invoker
