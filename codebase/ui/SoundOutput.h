#pragma once
// The seam the sound manager plays through: clips by name and id, sources on scene objects, and
// one process-wide output that turns plays into sound. Until a device output is installed the
// output only keeps a record of what played (the latest plays and a count per clip), so
// headless runs and tests can tell what the player would have heard.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace codebase {

// A sound by id and name; id 0 is no clip.
struct SoundClip {
    int id = 0;
    std::string name;

    // The clip called `name`: the same id for the same name for the whole run.
    static SoundClip Named(const std::string& name);

    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundClip&) const = default;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // One play of `clip` at `volume` (0 to 1); plays overlap.
    virtual void PlayOneShot(const SoundClip& clip, float volume) = 0;

    // The installed output, or the recording one.
    static SoundOutput& Current();
    // Not owned; it must outlive its installation. Null puts the recording output back.
    static void Install(SoundOutput* output);
};

// Keeps the last RecordLimit plays and a count per clip name.
class RecordingSoundOutput final : public SoundOutput {
public:
    static constexpr size_t RecordLimit = 256;
    struct Play {
        SoundClip clip;
        float volume = 0;
    };

    void PlayOneShot(const SoundClip& clip, float volume) override;
    const std::vector<Play>& Plays() const { return _plays; }
    int Count(const std::string& clipName) const;
    int TotalCount() const { return _total; }
    void Clear();

    // The output Current() falls back to.
    static RecordingSoundOutput& Default();

private:
    std::vector<Play> _plays;
    std::map<std::string, int> _counts;
    int _total = 0;
};

// A sound source on a scene object: plays clips at its volume through the current output.
class SoundSource final : public engine::Behaviour {
public:
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void PlayOneShot(const SoundClip& clip) const;

private:
    float _volume = 1;
    bool _playOnAwake = false;
};

}  // namespace codebase
