/*
 * Switches behaviours on and off, remembers by class which frame phases are empty, and hands
 * routines to the scene's scheduler with this behaviour as their owner.
 */
#include "engine/scene/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/scene/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // The new flag is kept, but no callback runs while the object is inactive or going away.
    if (IsDestroying() || !gameObject().ActiveInHierarchy()) return;
    // Checking _onEnableCalled keeps OnEnable and OnDisable paired, so neither runs twice in a
    // row.
    if (enabled && !_onEnableCalled) {
        gameObject().scene().SetLive(*this, true);
        Guarded("OnEnable", [&] { OnEnable(); });
    } else if (!enabled && _onEnableCalled) {
        gameObject().scene().SetLive(*this, false);
        Guarded("OnDisable", [&] { OnDisable(); });
    }
}

namespace {

// By class: the phases found to have nothing in them. Never destroyed, like the registries.
std::unordered_map<std::type_index, uint8_t>& WithoutByClass() {
    static auto* known = new std::unordered_map<std::type_index, uint8_t>();
    return *known;
}

}  // namespace

void Behaviour::NoteWithout(uint8_t phase) {
    _without |= phase;
    // typeid gives the object's actual class, not Behaviour. Phases combine as bits: no Update and
    // no LateUpdate make 1 | 2 = 3.
    WithoutByClass()[typeid(*this)] |= phase;
}

uint8_t Behaviour::KnownWithout() const {
    const auto& known = WithoutByClass();
    auto found = known.find(typeid(*this));
    return found == known.end() ? 0 : found->second;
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
    // Matches the owner that StartRoutine passed.
    gameObject().scene().Routines().StopAll(this);
}

}  // namespace engine
