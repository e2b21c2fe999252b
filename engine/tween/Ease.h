#pragma once
// The easing curves a tween can follow: each maps the linear progress t in [0, 1] of a cycle to
// the eased progress. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so the
// completing update lands on the end value. The back curves overshoot by about 10 %.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InBack, OutBack };

double Evaluate(Ease ease, double t);
inline float Evaluate(Ease ease, float t) {
    return static_cast<float>(Evaluate(ease, static_cast<double>(t)));
}

}  // namespace engine
