#pragma once
// Star trails that carry a claimed colour from its cell to its task: pooled particle systems
// that fly in the world, linger a second where they land, then go back to the pool.
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/app/GameMonoService.h"

namespace game {

class ParticleService final : public MyGameMonoService {
public:
    static constexpr int ReadyStarTrails = 3;
    static constexpr float LingerSeconds = 1;  // real time, after landing

    struct StarTrail {
        engine::Vec3 startPoint, endPoint;
        engine::Color color;
    };

    // Scene setting: the trail template. Without one the move still runs, on a point of its
    // own, so callers can time on it.
    engine::ParticleSystem* starTrailTemplate = nullptr;

    // The latest trail asked for.
    const StarTrail& LastStarTrail() const { return _lastStarTrail; }

    void Init(codebase::Container& container) override;
    // Tints a trail with `color` and flies it from `startPoint` to `endPoint` over `duration`;
    // returns the move.
    engine::Tweener PlayStarTrail(engine::Vec3 startPoint, engine::Vec3 endPoint,
                                  engine::Color color, float duration, engine::Ease ease);

private:
    StarTrail _lastStarTrail;
};

}  // namespace game
