/*
 * Runs the frame loop and keeps the static time, input and screen state in step with the one live
 * engine. RunFrame updates the clock first, because the fixed steps and the tweens both use that
 * frame's delta. The constructor resets the shared state and installs the physics and tween hooks
 * that the frame later calls. RunFrames, RunSeconds and RunUntil only repeat RunFrame.
 */
#include "engine/core/Engine.h"

#include <chrono>

#include "engine/core/Error.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
long long SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SteadyClock::SteadyClock() : _startNanoseconds(SteadyNanoseconds()) {}

double SteadyClock::Seconds() { return (SteadyNanoseconds() - _startNanoseconds) * 1e-9; }

Engine::Engine(EngineOptions options)
    : _input(std::move(options.input)), _clock(std::move(options.clock)) {
    Check(_current == nullptr, "only one engine may exist at a time");
    if (!_input) _input = std::make_unique<ScriptedInput>();
    if (!_clock) _clock = std::make_unique<FixedClock>();
    // The same object as _clock, or null for another kind of clock; BeginFrameTime moves it on by
    // hand.
    _fixedClock = dynamic_cast<FixedClock*>(_clock.get());
    _current = this;
    Time::_state = {};
    Time::_state.fixedDeltaTime = options.fixedDeltaTime;
    Input::Reset();
    Screen::Reset();
    Physics::SetAutoSimulation(true);
    InstallPhysicsHooks(_hooks);
    InstallTweenHooks(_hooks);
    _lastClockSeconds = _clock->Seconds();
}

Engine::~Engine() {
    // The scene goes while _current is still set, so code run during its teardown can still reach
    // the engine.
    SceneManager::Unload();
    _current = nullptr;
}

Engine& Engine::Current() {
    Check(_current != nullptr, "no engine is running");
    return *_current;
}

void Engine::BeginFrameTime() {
    if (_fixedClock) _fixedClock->Advance();
    double now = _clock->Seconds();
    double unscaled = now - _lastClockSeconds;
    _lastClockSeconds = now;
    auto& t = Time::_state;
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaled;
    // The cap comes before the scale and limits only game time; unscaled time keeps the full
    // length of a slow frame. A timeScale of 0 stops game time and the fixed steps.
    t.deltaTime = std::min(unscaled, Time::MaximumDeltaTime) * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
}

void Engine::RunFixedSteps() {
    // Time left over carries to the next frame. With 1/60 s frames and a 0.02 s step, the first
    // frame runs no step and the next five run one each, leaving about 0 after the sixth. The step
    // must be above 0 or the loop never ends.
    _fixedAccumulator += Time::_state.deltaTime;
    double step = Time::_state.fixedDeltaTime;
    Scene* scene = SceneManager::Active();
    // Tolerance so that 1/60 s frames against a 0.02 s step do not drift by rounding.
    while (_fixedAccumulator + 1e-9 >= step) {
        _fixedAccumulator -= step;
        if (scene) scene->RunFixedUpdate();
        // Asked again after each FixedUpdate, so a behaviour that switches automatic simulation
        // off there stops this very step.
        bool automatic = !_hooks.physicsAutoSimulation || _hooks.physicsAutoSimulation();
        if (automatic && _hooks.physicsStep)
            Guarded("the physics step", [&] { _hooks.physicsStep(static_cast<float>(step)); });
    }
}

void Engine::RunFrame() {
    BeginFrameTime();
    _events.clear();
    _input->Poll(_events);
    Input::BeginFrame(_events);  // 1

    RunFixedSteps();  // 2

    if (Scene* scene = SceneManager::Active()) {
        scene->RunUpdate();    // 3
        scene->RunRoutines();  // 4
    }

    if (_hooks.tweens)  // 5
        Guarded("the tween update", [&] {
            _hooks.tweens(Time::_state.deltaTime, Time::_state.unscaledDeltaTime);
        });

    if (Scene* scene = SceneManager::Active()) {  // 6
        scene->RunLateUpdate();
        scene->FlushDestroys();
    }
    // Loading waits until the old scene has finished its phases, and comes before rendering so
    // this frame can already show the new one.
    Guarded("a scene load", [] { SceneManager::ApplyPendingLoad(); });

    if (_hooks.render) Guarded("rendering", [&] { _hooks.render(); });  // 7
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
    // The small slack keeps rounding in the summed time from costing an extra frame.
    double end = Time::UnscaledNow() + seconds - 1e-9;
    while (Time::UnscaledNow() < end) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        RunFrame();
    }
    // Checked once more, since the last frame may have made it true; with maxFrames 0 this is the
    // only check.
    return done();
}

void Engine::Quit() {
    if (Scene* scene = SceneManager::Active()) scene->NotifyApplicationQuit();
    SceneManager::Unload();
}

}  // namespace engine
