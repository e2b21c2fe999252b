#pragma once
// The page's sound: the engine's Mixer streamed through OpenAL (Web Audio underneath) in short
// buffers refilled on every animation frame. Browsers allow sound only after a press or a key, so
// the device opens at the first one (Start); until then, and wherever the page has no sound, the
// mixer runs on the clock into nothing, so voices end on time and the game plays silently.
// Installs itself as the AudioOutput while it lives. The page has no sound files: the generated
// clips play.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace engine::web {

class WebAudio final : public AudioOutput {
public:
    WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio() override;

    // Opens the device; call inside a user gesture. Later calls do nothing.
    void Start();
    // Keeps the device fed; `seconds` is any steady clock.
    void Pump(double seconds);

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override { _mixer.Stop(voice); }
    void SetVolume(int voice, float volume) override { _mixer.SetVolume(voice, volume); }
    bool IsPlaying(int voice) override { return _mixer.IsPlaying(voice); }
    void SetMuted(bool muted) override { _mixer.SetMuted(muted); }
    bool Muted() const override { return _mixer.Muted(); }

private:
    static constexpr int BufferCount = 4, BufferSamples = 1024;
    void Queue(unsigned buffer);

    Mixer _mixer;
    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    unsigned _buffers[BufferCount] = {};
    bool _tried = false;
    double _lastPump = -1;
    std::vector<float> _mix;
    std::vector<short> _pcm;
};

}  // namespace engine::web
