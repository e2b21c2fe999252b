#pragma once
// Star trails that carry a claimed colour to its task.
#include <memory>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/app/GameMonoService.h"

namespace game {

class ParticleService : public MyGameMonoService {
public:
    // Carries `color` from `startPoint` to `endPoint` over `duration`; returns the move. No
    // trail is drawn yet: the move runs on a point of its own, so callers can time on it.
    engine::Tweener PlayStarTrail(engine::Vec3 startPoint, engine::Vec3 endPoint,
                                  engine::Color color, float duration, engine::Ease ease) {
        _lastStarTrail = {startPoint, endPoint, color};
        auto point = std::make_shared<engine::Vec3>(startPoint);
        return engine::Tweens::To([point] { return *point; },
                                  [point](engine::Vec3 p) { *point = p; }, endPoint, duration)
            .SetEase(ease)
            .BindTo(Life());
    }
    struct StarTrail {
        engine::Vec3 startPoint, endPoint;
        engine::Color color;
    };
    const StarTrail& LastStarTrail() const { return _lastStarTrail; }

private:
    StarTrail _lastStarTrail;
};

}  // namespace game
