#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/gl/Assets.h"

namespace engine::sdl {

namespace {

// Holds the device lock for one mixer call from the game thread.
class Locked {
public:
    explicit Locked(unsigned device) : _device(device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~Locked() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }

private:
    unsigned _device;
};

}  // namespace

SdlAudio::SdlAudio() {
    LoadSoundFiles();
    if (!Open()) {
        // No sound card: the dummy driver keeps time and plays nothing.
        if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!Open())
            std::fprintf(stderr, "hivestack: no audio (%s); playing silently\n", SDL_GetError());
    }
    AudioOutput::Install(this);
}

SdlAudio::~SdlAudio() {
    AudioOutput::Install(nullptr);
    if (_device) SDL_CloseAudioDevice(_device);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    _subsystem = true;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // SDL converts to whatever the device wants; the mixer always sees mono floats.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_device) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "unknown";
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->_mixer.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

void SdlAudio::LoadSoundFiles() {
    std::error_code error;
    std::filesystem::directory_iterator files(gl::AssetsFolder() / "sounds", error);
    if (error) return;
    for (const auto& entry : files) {
        if (entry.path().extension() != ".wav") continue;
        SDL_AudioSpec wav{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(entry.path().string().c_str(), &wav, &data, &length)) {
            std::fprintf(stderr, "hivestack: cannot read %s: %s\n", entry.path().string().c_str(),
                         SDL_GetError());
            continue;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1,
                              AudioSampleRate) < 0) {
            SDL_FreeWAV(data);
            continue;
        }
        std::vector<Uint8> buffer(static_cast<size_t>(length) *
                                  (cvt.len_mult > 0 ? cvt.len_mult : 1));
        std::memcpy(buffer.data(), data, length);
        SDL_FreeWAV(data);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
        size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
        std::vector<float> samples(bytes / sizeof(float));
        std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
        AudioClips::Register(entry.path().stem().string(), std::move(samples));
        ++_loadedFiles;
    }
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    AudioSamples samples = AudioClips::Samples(clip);
    Locked lock(_device);
    return _mixer.Play(std::move(samples), volume, loop);
}

void SdlAudio::Stop(int voice) {
    Locked lock(_device);
    _mixer.Stop(voice);
}

void SdlAudio::SetVolume(int voice, float volume) {
    Locked lock(_device);
    _mixer.SetVolume(voice, volume);
}

bool SdlAudio::IsPlaying(int voice) {
    Locked lock(_device);
    return _mixer.IsPlaying(voice);
}

void SdlAudio::SetMuted(bool muted) {
    Locked lock(_device);
    _mixer.SetMuted(muted);
}

bool SdlAudio::Muted() const {
    return _mixer.Muted();
}

}  // namespace engine::sdl
