#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether this machine offers sound at all: a driver asked for by name, a sound server's
// address or socket, or a sound card's playback node. Without any, the real drivers can only
// fail, and ALSA says so at length.
bool SoundDeviceExpected() {
    if (IsSet("SDL_AUDIODRIVER") || IsSet("PULSE_SERVER")) return true;
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (hint && *hint) return true;
    std::error_code error;
    if (IsSet("XDG_RUNTIME_DIR")) {
        const std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(runtime / socket, error)) return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().starts_with("pcm")) return true;
    return false;
}

void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib prints its own complaints on stderr when it finds no card. SDL loads it at run
// time, so its handler is set the same way, by name; the library stays loaded with it.
void QuietAlsa() {
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsa);
}

}  // namespace

SdlAudio::SdlAudio() {
    LoadSoundFiles();
    QuietAlsa();
    const bool expected = SoundDeviceExpected();
    if (!expected || !Open()) {
        // No sound: the dummy driver keeps time and plays nothing. A player without a sound
        // card hears nothing of it; one who has sound to offer hears why there is none.
        const std::string why = expected ? SDL_GetError() : "";
        if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        const bool silent = Open();
        if (expected || !silent)
            std::fprintf(stderr,
                         "hivestack: no sound device could be opened (%s); playing "
                         "silently\n",
                         expected ? why.c_str() : SDL_GetError());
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
