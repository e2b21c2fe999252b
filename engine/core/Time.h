#pragma once
// Frame time, set once per frame by the engine before anything else runs. Scaled time stops
// when the time scale is 0 and its step is clamped to MaximumDeltaTime; unscaled (real) time is
// the clock's own. In headless runs the clock is deterministic: exactly 1/60 s per frame.
#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    int64_t frameCount = 0;
};
}  // namespace detail

class Time {
public:
    static float DeltaTime() { return static_cast<float>(_state.deltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(_state.unscaledDeltaTime); }
    // Scaled seconds since the engine started, at the start of this frame.
    static double Now() { return _state.time; }
    // Real seconds since the engine started, at the start of this frame.
    static double UnscaledNow() { return _state.unscaledTime; }
    static double RealtimeSinceStartup() { return _state.unscaledTime; }
    static int64_t FrameCount() { return _state.frameCount; }
    static float FixedDeltaTime() { return static_cast<float>(_state.fixedDeltaTime); }
    static float TimeScale() { return static_cast<float>(_state.timeScale); }
    static void SetTimeScale(float scale) { _state.timeScale = scale < 0 ? 0 : scale; }
    static constexpr double MaximumDeltaTime = 1.0 / 3.0;

private:
    friend class Engine;
    static inline detail::TimeState _state;
};

}  // namespace engine
