#pragma once
// The easing curves a tween can follow: each maps the linear progress t in [0, 1] of a cycle to
// the eased progress. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so the
// completing update lands on the end value. The back curves overshoot by about 10 %.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InBack, OutBack };

// Inline: every running tween evaluates one each frame.
inline double Evaluate(Ease ease, double t) {
    constexpr double backOvershoot = 1.70158;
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
            return t * t * ((backOvershoot + 1) * t - backOvershoot);
        case Ease::OutBack: {
            double u = t - 1;
            return u * u * ((backOvershoot + 1) * u + backOvershoot) + 1;
        }
    }
    return t;
}
inline float Evaluate(Ease ease, float t) {
    return static_cast<float>(Evaluate(ease, static_cast<double>(t)));
}

}  // namespace engine
