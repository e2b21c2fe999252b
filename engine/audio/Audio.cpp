#include "engine/audio/Audio.h"

#include <map>

#include "engine/audio/GeneratedClips.h"

namespace engine {

namespace {

struct ClipLibrary {
    std::map<std::string, int> ids;
    std::vector<std::string> names{""};  // by id; id 0 is no clip
    std::vector<AudioSamples> samples{nullptr};

    ClipLibrary() {
        for (const std::string& name : GeneratedClips::Names())
            Add(name, GeneratedClips::Generate(name));
    }
    AudioClip Add(const std::string& name, std::vector<float> data) {
        auto shared = std::make_shared<const std::vector<float>>(std::move(data));
        if (auto found = ids.find(name); found != ids.end()) {
            samples[found->second] = std::move(shared);
            return {found->second, name};
        }
        int id = static_cast<int>(names.size());
        ids[name] = id;
        names.push_back(name);
        samples.push_back(std::move(shared));
        return {id, name};
    }
};

ClipLibrary& Library() {
    static ClipLibrary library;
    return library;
}

SilentAudioOutput silentOutput;
AudioOutput* installedOutput = nullptr;

}  // namespace

AudioClip AudioClips::Register(const std::string& name, std::vector<float> samples) {
    return Library().Add(name, std::move(samples));
}

AudioClip AudioClips::Find(const std::string& name) {
    ClipLibrary& library = Library();
    auto found = library.ids.find(name);
    return found == library.ids.end() ? AudioClip{} : AudioClip{found->second, name};
}

AudioSamples AudioClips::Samples(const AudioClip& clip) {
    ClipLibrary& library = Library();
    if (clip.id <= 0 || clip.id >= static_cast<int>(library.samples.size())) return nullptr;
    return library.samples[clip.id];
}

double AudioClips::DurationSeconds(const AudioClip& clip) {
    AudioSamples samples = Samples(clip);
    return samples ? static_cast<double>(samples->size()) / AudioSampleRate : 0.0;
}

std::vector<std::string> AudioClips::Names() {
    const auto& names = Library().names;
    return {names.begin() + 1, names.end()};
}

AudioOutput& AudioOutput::Current() {
    return installedOutput ? *installedOutput : silentOutput;
}

void AudioOutput::Install(AudioOutput* output) {
    installedOutput = output;
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_voice) AudioOutput::Current().SetVolume(_voice, Audible(_volume));
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_voice) AudioOutput::Current().SetVolume(_voice, Audible(_volume));
}

void AudioSource::Play() {
    Stop();
    if (_clip) _voice = AudioOutput::Current().Play(_clip, Audible(_volume), _loop);
}

void AudioSource::Stop() {
    if (_voice) AudioOutput::Current().Stop(_voice);
    _voice = 0;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (clip) AudioOutput::Current().Play(clip, Audible(_volume * volumeScale), false);
}

bool AudioSource::IsPlaying() const {
    return _voice != 0 && AudioOutput::Current().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

}  // namespace engine
