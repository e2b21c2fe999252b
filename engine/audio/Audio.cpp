#include "engine/audio/Audio.h"

#include <map>

#include "engine/audio/GeneratedClips.h"

namespace engine {

namespace {

// The generated clips are named at once and made when a sound output is installed or their
// samples are first asked for: a run with no sound output (headless, the simulator) never makes
// them, and a game with sound makes them all at the start, not in the frame of a first play.
struct ClipLibrary {
    std::map<std::string, int> ids;
    std::vector<std::string> names{""};          // by id; id 0 is no clip
    std::vector<AudioSamples> samples{nullptr};  // null: a generated clip not made yet

    ClipLibrary() {
        for (const std::string& name : GeneratedClips::Names()) Name(name);
    }
    int Name(const std::string& name) {
        if (auto found = ids.find(name); found != ids.end()) return found->second;
        int id = static_cast<int>(names.size());
        ids[name] = id;
        names.push_back(name);
        samples.push_back(nullptr);
        return id;
    }
    AudioClip Add(const std::string& name, std::vector<float> data) {
        int id = Name(name);
        samples[id] = std::make_shared<const std::vector<float>>(std::move(data));
        return {id, name};
    }
    const AudioSamples& Made(int id) {
        if (!samples[id])
            samples[id] =
                std::make_shared<const std::vector<float>>(GeneratedClips::Generate(names[id]));
        return samples[id];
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
    return library.Made(clip.id);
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
    if (!output) return;
    ClipLibrary& library = Library();
    for (size_t id = 1; id < library.samples.size(); ++id) library.Made(static_cast<int>(id));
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
