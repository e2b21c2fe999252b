#pragma once
// The frame loop. One Engine exists at a time; it owns the clock and the input source and runs
// every frame in one fixed order (RunFrame):
//   1. poll input
//   2. fixed steps: FixedUpdate, then the physics step when automatic simulation is on
//   3. Update of behaviours, in creation order
//   4. resume routines whose wait is over
//   5. advance tweens (scaled and real-time)
//   6. LateUpdate, deferred destroys, a requested scene load
//   7. render and present (when a renderer is attached)
// Headless engines use a deterministic clock of exactly 1/60 s per frame.
#include <functional>
#include <memory>

#include "engine/core/Input.h"

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the clock started.
    virtual double Seconds() = 0;
};

// 1/60 s per call of Advance(), never anything else.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : _step(step) {}
    double Seconds() override { return static_cast<double>(_frames) * _step; }
    void Advance() { ++_frames; }

private:
    double _step;
    long long _frames = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double Seconds() override;

private:
    long long _startNanoseconds;
};

// What the layers above and the backends plug into the frame.
struct FrameHooks {
    std::function<void(float fixedDeltaTime)> physicsStep;            // phase 2
    std::function<bool()> physicsAutoSimulation;                      // phase 2
    std::function<void(double scaledDt, double unscaledDt)> tweens;   // phase 5
    std::function<void()> render;                                     // phase 7
    std::function<void()> onSceneUnload;                              // before a scene is destroyed
};

struct EngineOptions {
    std::unique_ptr<InputSource> input;  // null: a ScriptedInput
    std::unique_ptr<Clock> clock;        // null: a deterministic 1/60 s clock
    double fixedDeltaTime = 0.02;        // the physics step
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool Exists() { return _current != nullptr; }

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of real time have passed on the engine's clock.
    void RunSeconds(double seconds);
    // Runs frames until `done()` holds or `maxFrames` have run; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    // OnApplicationQuit for every behaviour, then the scene is unloaded.
    void Quit();

    InputSource& GetInputSource() { return *_input; }
    // The scripted input, when the engine was made with one (tests); otherwise null.
    ScriptedInput* Script() { return dynamic_cast<ScriptedInput*>(_input.get()); }
    FrameHooks& Hooks() { return _hooks; }
    static FrameHooks& CurrentHooks() { return Current()._hooks; }

private:
    void BeginFrameTime();
    void RunFixedSteps();

    static inline Engine* _current = nullptr;
    std::unique_ptr<InputSource> _input;
    std::unique_ptr<Clock> _clock;
    FixedClock* _fixedClock = nullptr;
    FrameHooks _hooks;
    std::vector<InputEvent> _events;
    double _lastClockSeconds = 0;
    double _fixedAccumulator = 0;
    bool _firstFrame = true;
};

}  // namespace engine
