#pragma once
// The sound device: a mono float stream at AudioSampleRate fed by a Mixer from SDL's audio
// thread. Opening never fails the game: without a usable device it falls back to SDL's dummy
// driver, and without that it stays silent. A machine with no sound to offer (no card, no
// sound server, no driver asked for) goes to the dummy driver at once and says nothing; one
// that had a device to offer says in one line why there is no sound. Installs itself as the
// AudioOutput while it lives. WAV files in assets/sounds/ replace the generated clips of the same
// name.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace engine::sdl {

class SdlAudio final : public AudioOutput {
public:
    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    void SetMuted(bool muted) override;
    bool Muted() const override;

    // The SDL driver in use ("alsa", "pulseaudio", "dummy", ...), or "none".
    const std::string& Driver() const { return _driver; }
    // Clips read from assets/sounds/ at start.
    int LoadedFileCount() const { return _loadedFiles; }

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    bool Open();
    void LoadSoundFiles();

    Mixer _mixer;
    unsigned _device = 0;
    std::string _driver = "none";
    int _loadedFiles = 0;
    bool _subsystem = false;
};

}  // namespace engine::sdl
