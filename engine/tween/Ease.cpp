/*
 * Maps linear progress to eased progress, settling t outside (0, 1) first so both ends are exact.
 */
#include "engine/tween/Ease.h"

namespace engine {

namespace {
constexpr double BackOvershoot = 1.70158;
}

double Evaluate(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InBack:
            return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
        case Ease::OutBack: {
            // At t = 0.5, u is -0.5 and the result about 1.088, already past the end value.
            double u = t - 1;
            return u * u * ((BackOvershoot + 1) * u + BackOvershoot) + 1;
        }
    }
    return t;
}

}  // namespace engine
