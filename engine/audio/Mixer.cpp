/*
 * Keeps the playing voices in a vector, oldest first, and adds them up on each Mix call. Play
 * appends a voice and returns its id, which the other calls search for; an id whose voice has
 * ended matches nothing and is ignored.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

int Mixer::Play(AudioSamples samples, float volume, bool loop) {
    // An empty clip must not become a voice: looping it, Mix would rewind to 0 and read past its
    // end.
    if (!samples || samples->empty()) return 0;
    if (_voices.size() >= MaxVoices) _voices.erase(_voices.begin());
    int id = _nextId++;
    if (_nextId <= 0) _nextId = 1;
    _voices.push_back({id, std::move(samples), 0, volume, loop});
    return id;
}

// The pointer is good only until a voice is added or erased.
Mixer::Voice* Mixer::FindVoice(int id) {
    auto found =
        std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    return found == _voices.end() ? nullptr : &*found;
}

void Mixer::Stop(int voice) {
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::SetVolume(int voice, float volume) {
    if (Voice* v = FindVoice(voice)) v->volume = volume;
}

bool Mixer::IsPlaying(int voice) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : _voices) {
        const std::vector<float>& data = *v.samples;
        float gain = v.volume * _masterVolume;
        for (size_t i = 0; i < frames; ++i) {
            // The rewind comes before the read, so a loop may wrap several times in one buffer: 3
            // samples over 8 frames play 0 1 2 0 1 2 0 1.
            if (v.position >= data.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += data[v.position++] * gain;
        }
    }
    std::erase_if(_voices,
                  [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    for (size_t i = 0; i < frames; ++i) out[i] = _muted ? 0.0f : std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
