#pragma once
// The crush booster's hammer: pooled, it grows in over the target stack, winds up, strikes,
// bursts its smash particle with the hammer sound at the impact, and goes back to the pool.
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class AudioService;
class HexTileBase;

class Hammer final : public engine::Behaviour {
public:
    static constexpr float GrowSeconds = 0.2f;
    static constexpr float WindUpSeconds = 0.5f;
    static constexpr float StrikeSeconds = 0.2f;
    static constexpr float AfterStrikeSeconds = 0.4f;
    static constexpr float WindUpDegrees = 135;  // about -x: forward turns onto up + back
    // From the start of the smash to its impact, and to its end.
    static constexpr float ImpactSeconds = GrowSeconds + WindUpSeconds + StrikeSeconds;
    static constexpr float SmashSeconds = ImpactSeconds + AfterStrikeSeconds;

    // Scene settings.
    engine::Vec3 offset{0, 0, 0};  // from the target's top tile, world units
    engine::ParticleSystem* smashParticle = nullptr;

    // Keeps the audio service and the local scale the hammer came out of the pool with.
    void Init(codebase::ServiceLocator* locator);
    // The 1.3 s smash on `tileBase`'s top tile (its cell when empty); the hammer is back in the
    // pool when the returned sequence completes.
    engine::Sequence PlaySmash(HexTileBase& tileBase);

private:
    engine::Vec3 _initialHammerScale{1, 1, 1};
    AudioService* _audioService = nullptr;
};

}  // namespace game
