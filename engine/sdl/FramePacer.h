#pragma once
// Keeps a windowed game at 60 frames a second where the display does not: each frame has a
// deadline one period after the last; a frame that finishes early sleeps until its deadline, one
// that runs late moves the deadlines on instead of rushing to catch up.
namespace engine::sdl {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60) : _period(1.0 / framesPerSecond) {}
    // Seconds to sleep when a frame ends at `now` (seconds on any steady clock).
    double SleepAfterFrame(double now);
    double Period() const { return _period; }

private:
    double _period;
    double _deadline = -1;
};

}  // namespace engine::sdl
