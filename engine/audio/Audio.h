#pragma once
// Sounds as the game plays them. A clip is a named mono sound at AudioSampleRate; an AudioSource
// component plays clips from its object; AudioOutput is the seam that turns plays into sound.
// The window backend installs an output that mixes onto the sound device; with none installed
// (headless runs, a machine without a sound card) every play is silent and nothing fails.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

inline constexpr int AudioSampleRate = 44100;

// A registered clip by id and name; id 0 is no clip.
struct AudioClip {
    int id = 0;
    std::string name;

    explicit operator bool() const { return id != 0; }
    bool operator==(const AudioClip&) const = default;
};

using AudioSamples = std::shared_ptr<const std::vector<float>>;  // mono, in [-1, 1]

// Every clip the game knows, by name. It starts with the generated clips (GeneratedClips.h);
// a backend may register loaded files under the same names, which replaces their samples and
// keeps their ids. Game-thread only; the samples handed out stay valid while a voice plays them.
class AudioClips {
public:
    static AudioClip Register(const std::string& name, std::vector<float> samples);
    // The clip called `name`; an empty clip when there is none.
    static AudioClip Find(const std::string& name);
    // The samples of a clip; null for no clip.
    static AudioSamples Samples(const AudioClip& clip);
    static double DurationSeconds(const AudioClip& clip);
    static std::vector<std::string> Names();
};

// Where plays go. A voice is one play of a clip; its id is positive, 0 means nothing plays.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) = 0;
    // Mutes everything; voices keep their place and are heard again when unmuted.
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;

    // The installed output, or a silent one.
    static AudioOutput& Current();
    // Installs `output` (not owned; it must stay alive until replaced); null: silent again.
    static void Install(AudioOutput* output);
};

// Every play is silent and over at once; remembers the mute switch.
class SilentAudioOutput final : public AudioOutput {
public:
    int Play(const AudioClip&, float, bool) override { return 0; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    void SetMuted(bool muted) override { _muted = muted; }
    bool Muted() const override { return _muted; }

private:
    bool _muted = false;
};

// Plays a clip from its object. One voice at a time for Play (a new Play restarts it);
// PlayOneShot overlaps freely and cannot be stopped. Disabling the source stops its voice; with
// PlayOnAwake it plays whenever it becomes active (set it while the object is still inactive,
// as a template's builder does).
class AudioSource : public Behaviour {
public:
    const AudioClip& Clip() const { return _clip; }
    void SetClip(AudioClip clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // also for the voice already playing
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    float Audible(float volume) const { return _mute ? 0.0f : volume; }

    AudioClip _clip;
    float _volume = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    int _voice = 0;
};

}  // namespace engine
