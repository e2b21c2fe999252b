#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (IsDestroying() || !gameObject().ActiveInHierarchy()) return;
    if (enabled && !_onEnableCalled) {
        gameObject().scene().SetLive(*this, true);
        Guarded("OnEnable", [&] { OnEnable(); });
    } else if (!enabled && _onEnableCalled) {
        gameObject().scene().SetLive(*this, false);
        Guarded("OnDisable", [&] { OnDisable(); });
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Check(!IsDestroying() && gameObject().ActiveInHierarchy(),
          "a routine can only start on a behaviour whose object is active");
    return gameObject().scene().Routines().Start(this, Life(), std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    gameObject().scene().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    gameObject().scene().Routines().StopAll(this);
}

}  // namespace engine
