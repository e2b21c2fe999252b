/*
 * Flies a tinted particle trail between two points and returns the move, so the caller can time
 * its own steps on it. Init fills a pool from the template; PlayStarTrail takes a trail from it,
 * and the end of the move starts the wait that gives the trail back.
 */
#include "game/ui/ParticleService.h"

#include <memory>

#include "codebase/pool/Pool.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ParticleService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    if (starTrailTemplate)
        codebase::Pool::AddPoolTemplate(starTrailTemplate, nullptr, ReadyStarTrails, false);
}

engine::Tweener ParticleService::PlayStarTrail(engine::Vec3 startPoint, engine::Vec3 endPoint,
                                               engine::Color color, float duration,
                                               engine::Ease ease) {
    _lastStarTrail = {startPoint, endPoint, color};
    if (!starTrailTemplate) {
        // The point is shared by the getter and the setter, so it lives as long as the tween does
        // after this method returns.
        auto point = std::make_shared<engine::Vec3>(startPoint);
        return engine::Tweens::To([point] { return *point; },
                                  [point](engine::Vec3 p) { *point = p; }, endPoint, duration)
            .SetEase(ease)
            .BindTo(Life());
    }
    engine::ParticleSystem* trail = codebase::Pool::Get(starTrailTemplate);
    // Colour and position are set before Play, so the first particles do not appear with the
    // previous flight's values.
    trail->SetStartColor(color);
    trail->transform().SetPosition(startPoint);
    trail->Play();
    engine::Ref<engine::ParticleSystem> flying = trail;
    return engine::DOMove(trail->transform(), endPoint, duration)
        .SetEase(ease)
        .OnComplete([flying] {
            // The trail is recycled only from here, after the landing. The reference is tested
            // because the object may be destroyed during the wait.
            engine::Tweens::DelayedCall(LingerSeconds, [flying] {
                if (!flying) return;
                flying->Stop();
                codebase::Pool::Recycle(&flying->gameObject());
            });
        });
}

}  // namespace game
