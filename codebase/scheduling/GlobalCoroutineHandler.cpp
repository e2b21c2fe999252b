/*
 * Keeps one scene object as host for ownerless routines, reached through a shared reference that
 * Awake sets.
 */
#include "codebase/scheduling/GlobalCoroutineHandler.h"

namespace codebase {

GlobalCoroutineHandler& GlobalCoroutineHandler::Instance() {
    if (!_instance) {
        engine::GameObject* host = engine::CurrentScene().Create("GlobalCoroutineHandler");
        // Awake must have run by the return below, since it alone sets _instance.
        host->AddComponent<GlobalCoroutineHandler>();
    }
    return *_instance.Get();
}

void GlobalCoroutineHandler::Awake() {
    if (_instance && _instance.Get() != this) {
        gameObject().scene().Destroy(&gameObject());
        return;
    }
    _instance = this;
}

engine::RoutineHandle GlobalCoroutineHandler::StartGlobalCoroutine(engine::Routine routine) {
    return Instance().StartRoutine(std::move(routine));
}

void GlobalCoroutineHandler::StopGlobalCoroutine(const engine::RoutineHandle& handle) {
    // Tests _instance directly, because going through Instance() would create a host merely to
    // stop nothing.
    if (handle.Empty() || !_instance) return;
    _instance->StopRoutine(handle);
}

}  // namespace codebase
