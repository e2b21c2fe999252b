/*
 * Tracks plays, elapsed time and particle counts without simulating a particle. Play and OnEnable
 * both start through PlaySelf, Update ends a finished play, and Stop or OnDisable ends it early,
 * leaving the counts and elapsed time as they were.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (!withChildren) return;
    // This system has already started above; skipping it here keeps its burst and play from
    // counting twice.
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (system != this) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        _playing = false;
        return;
    }
    // Passing true reaches systems on inactive objects too.
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        system->_playing = false;
}

void ParticleSystem::Emit(int count) {
    Check(count >= 0, "a particle system cannot emit a negative number of particles");
    _emittedCount += count;
}

void ParticleSystem::SetBurstCount(int count) {
    Check(count >= 0, "a burst cannot hold a negative number of particles");
    _burstCount = count;
}

void ParticleSystem::SetDurationSeconds(float seconds) {
    Check(seconds > 0, "a particle system's duration must be above zero");
    _durationSeconds = seconds;
}

void ParticleSystem::SetLifetimeSeconds(float seconds) {
    Check(seconds >= 0, "a particle's lifetime cannot be negative");
    _lifetimeSeconds = seconds;
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    _playing = false;
}

void ParticleSystem::Update() {
    if (!_playing) return;
    _playTimeSeconds += Time::DeltaTime();
    // With the default duration and lifetime of 1 second each, a play ends at 2 seconds; a looping
    // one runs until stopped.
    if (!_loop && _playTimeSeconds >= _durationSeconds + _lifetimeSeconds) _playing = false;
}

void ParticleSystem::PlaySelf() {
    _playing = true;
    _playTimeSeconds = 0;
    _playCount += 1;
    // Restarting counts the burst again: two plays with a burst of 10 add 20.
    _emittedCount += _burstCount;
}

}  // namespace engine
