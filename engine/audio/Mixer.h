#pragma once
// Sums playing voices into a mono float buffer: each sample is the sum of every voice's sample
// times its volume and the master volume, clamped to [-1, 1]. Muting silences the output while
// voices go on advancing. At most MaxVoices play at once; a new play past that ends the oldest.
// Not thread-safe: a device backend calls it under its own lock.
#include <cstddef>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class Mixer {
public:
    static constexpr size_t MaxVoices = 32;

    // Returns the new voice's id (positive), or 0 for no samples.
    int Play(AudioSamples samples, float volume, bool loop);
    void Stop(int voice);
    void StopAll() { _voices.clear(); }
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    size_t PlayingCount() const { return _voices.size(); }
    void SetMuted(bool muted) { _muted = muted; }
    bool Muted() const { return _muted; }
    void SetMasterVolume(float volume) { _masterVolume = volume; }

    // Writes `frames` samples to `out` and advances every voice; finished voices end.
    void Mix(float* out, size_t frames);

private:
    struct Voice {
        int id;
        AudioSamples samples;
        size_t position;
        float volume;
        bool loop;
    };
    Voice* FindVoice(int id);

    std::vector<Voice> _voices;  // oldest first
    int _nextId = 1;
    bool _muted = false;
    float _masterVolume = 1;
};

}  // namespace engine
