/*
 * Plays one hammer smash as a single sequence and returns the hammer to the pool at its end. Init
 * has to come before PlaySmash, which shrinks the hammer to zero and grows it back to the scale
 * Init recorded.
 */
#include "game/boosters/Hammer.h"

#include "codebase/container/ServiceLocator.h"
#include "codebase/pool/Pool.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/ui/AudioService.h"

namespace game {

void Hammer::Init(codebase::ServiceLocator* locator) {
    _audioService = locator->Resolve<AudioService>();
    _initialHammerScale = transform().LocalScale();
}

engine::Sequence Hammer::PlaySmash(HexTileBase& tileBase) {
    gameObject().SetActive(true);
    transform().SetLocalScale(engine::Vec3::Zero());
    HexTile* top = tileBase.TopTile();
    engine::Vec3 target = top ? top->transform().Position() : tileBase.transform().Position();
    transform().SetPosition(target + offset);

    const engine::Quat rest = transform().Rotation();
    const engine::Quat windUp = engine::Quat::AngleAxis(WindUpDegrees, {-1, 0, 0});
    const engine::Quat raised = rest * windUp;
    // The inverse cancels the wind-up, so the strike ends at the starting rotation and the hammer
    // goes back to the pool unturned.
    const engine::Quat struck = raised * windUp.Inverse();
    engine::Transform& t = transform();
    AudioService* audio = _audioService;
    engine::ParticleSystem* particle = smashParticle;
    engine::GameObject* self = &gameObject();
    // Growing runs to 0.2 s, the wind-up to 0.7 s and the strike to 0.9 s, where the particle and
    // the sound fire; the interval then holds the hammer until 1.3 s.
    return engine::Tweens::NewSequence()
        .Insert(0, engine::DOScale(t, _initialHammerScale, GrowSeconds))
        .Insert(GrowSeconds,
                engine::DORotateQuaternion(t, raised, WindUpSeconds).SetEase(engine::Ease::Linear))
        .Insert(GrowSeconds + WindUpSeconds,
                engine::DORotateQuaternion(t, struck, StrikeSeconds).SetEase(engine::Ease::InQuad))
        .InsertCallback(ImpactSeconds,
                        [audio, particle] {
                            if (particle) particle->Play();
                            if (audio) audio->PlayHammerSound();
                        })
        .AppendInterval(AfterStrikeSeconds)
        .SetTarget(self)
        .BindTo(self->Life())
        .OnComplete([self] { codebase::Pool::Recycle(self); });
}

}  // namespace game
