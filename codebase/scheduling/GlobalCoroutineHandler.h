#pragma once
// A host for routines that belong to no particular object. It is an ordinary scene object, so
// loading the scene again ends everything it runs; the next Instance() makes a new host.
#include "engine/scene/SceneManager.h"

namespace codebase {

class GlobalCoroutineHandler final : public engine::Behaviour {
public:
    // The live host, created on first use (and again after its scene went).
    static GlobalCoroutineHandler& Instance();

    static engine::RoutineHandle StartGlobalCoroutine(engine::Routine routine);
    // An empty or finished handle is ignored.
    static void StopGlobalCoroutine(const engine::RoutineHandle& handle);

    // A second host made while one lives destroys its own object.
    void Awake() override;

private:
    static inline engine::Ref<GlobalCoroutineHandler> _instance;
};

}  // namespace codebase
