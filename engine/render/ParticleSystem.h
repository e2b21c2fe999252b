#pragma once
// A particle effect as the game drives it: played, stopped, tinted and bursting. The backend
// draws and simulates the particles; this keeps only what the game sets and asks. A play that
// does not loop ends by itself once its duration and the particles' lifetime have passed.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem final : public Behaviour {
public:
    // Starts emitting from the beginning (a play in progress restarts). With `withChildren`,
    // every active particle system below this object plays too. A play lasts while the object
    // stays active.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out are left to the backend to fade.
    void Stop(bool withChildren = true);
    // Sends `count` particles out at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }

    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    // Particles sent out at the start of every play.
    int BurstCount() const { return _burstCount; }
    void SetBurstCount(int count);
    float DurationSeconds() const { return _durationSeconds; }
    void SetDurationSeconds(float seconds);
    float LifetimeSeconds() const { return _lifetimeSeconds; }
    void SetLifetimeSeconds(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Plays whenever the object becomes active.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Seconds of scaled time since the current play started.
    float PlayTimeSeconds() const { return _playTimeSeconds; }
    // Particles sent out since this object was made (bursts and Emit calls).
    int EmittedCount() const { return _emittedCount; }
    int PlayCount() const { return _playCount; }

    void OnEnable() override;
    void OnDisable() override;  // a deactivated effect is over
    void Update() override;

private:
    void PlaySelf();
    Color _startColor = Color::White();
    float _durationSeconds = 1;
    float _lifetimeSeconds = 1;
    float _playTimeSeconds = 0;
    int _burstCount = 0;
    int _emittedCount = 0;
    int _playCount = 0;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _playing = false;
};

}  // namespace engine
