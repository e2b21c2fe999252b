/*
 * Plays the mixer's output through one OpenAL source that cycles a fixed set of buffers. Start
 * tries the device once and, if it opens, fills and queues the buffers. Pump, given a clock in
 * seconds, refills those the source has finished. Play only adds a voice to the mixer, so it does
 * not depend on a device.
 */
#include "engine/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>

namespace engine::web {

WebAudio::WebAudio() : _mix(BufferSamples), _pcm(BufferSamples) {
    AudioOutput::Install(this);
}

WebAudio::~WebAudio() {
    AudioOutput::Install(nullptr);
    if (_source) {
        // The source goes before its buffers, since OpenAL will not delete a buffer that is still
        // queued.
        alSourceStop(_source);
        alDeleteSources(1, &_source);
        alDeleteBuffers(BufferCount, _buffers);
    }
    if (_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    }
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void WebAudio::Start() {
    if (_tried) return;
    // Set before the attempt, so a failed open is not repeated; no source is made then, and Pump
    // takes its silent path.
    _tried = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        std::fprintf(stderr, "hivestack: the page has no sound; playing silently\n");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return;
    }
    _device = device;
    _context = context;
    alGenSources(1, &_source);
    alGenBuffers(BufferCount, _buffers);
    for (unsigned buffer : _buffers) Queue(buffer);
    alSourcePlay(_source);
}

void WebAudio::Queue(unsigned buffer) {
    _mixer.Mix(_mix.data(), _mix.size());
    // Voices can add up past full scale, so samples are clamped first: 1.5 becomes 32767, and -0.5
    // becomes -16383.
    for (size_t i = 0; i < _mix.size(); ++i)
        _pcm[i] = static_cast<short>(std::clamp(_mix[i], -1.0f, 1.0f) * 32767.0f);
    alBufferData(buffer, AL_FORMAT_MONO16, _pcm.data(),
                 static_cast<ALsizei>(_pcm.size() * sizeof(short)), AudioSampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void WebAudio::Pump(double seconds) {
    // A negative _lastPump marks a first call, with no earlier time to measure from.
    const double elapsed = _lastPump < 0 ? 0 : seconds - _lastPump;
    _lastPump = seconds;
    if (!_source) {
        // No device yet: the voices still move on with the clock (at most a second at a time,
        // after a hidden tab), heard by no one.
        size_t samples = static_cast<size_t>(std::min(elapsed, 1.0) * AudioSampleRate);
        // _mix holds one buffer's worth, so a longer stretch is mixed in pieces.
        while (samples > 0) {
            size_t now = std::min(samples, _mix.size());
            _mixer.Mix(_mix.data(), now);
            samples -= now;
        }
        return;
    }
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    // Each finished buffer is refilled and queued again, so the queue keeps its length.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        Queue(buffer);
    }
    // Checked after the refill, so that a restart plays newly mixed sound.
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(_source);  // ran dry while the tab was hidden
}

int WebAudio::Play(const AudioClip& clip, float volume, bool loop) {
    // With a device, the clip is heard after the buffers already queued, as mixing happens only on
    // a refill.
    return _mixer.Play(AudioClips::Samples(clip), volume, loop);
}

}  // namespace engine::web
