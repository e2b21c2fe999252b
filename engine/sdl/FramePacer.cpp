#include "engine/sdl/FramePacer.h"

namespace engine::sdl {

double FramePacer::SleepAfterFrame(double now) {
    if (_deadline < 0 || now > _deadline + _period) {  // the first frame, or far behind
        _deadline = now + _period;
        return 0;
    }
    double sleep = _deadline > now ? _deadline - now : 0;
    _deadline += _period;
    return sleep;
}

}  // namespace engine::sdl
