/*
 * Computes the samples of the built-in sounds, so they need no sound files. Generate looks up a
 * name, runs its recipe, caps the peak and fades both ends. A recipe is a single Tone, a Notes
 * sequence of overlapping Tones, or Smash, which lays noise over a Tone. Only the recipe table is
 * kept between calls, so each call computes the clip anew, with the same result.
 */
#include "engine/audio/GeneratedClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/audio/Audio.h"

namespace engine::GeneratedClips {

namespace {

constexpr float TwoPi = 6.28318530718f;

// A tone of `seconds` whose frequency and loudness follow the given curves of t in [0, 1].
// A 3 ms fade at both ends keeps clicks out.
std::vector<float> Tone(float seconds, const std::function<float(float)>& hertz,
                        const std::function<float(float)>& loudness, float overtone = 0.3f) {
    size_t count = static_cast<size_t>(seconds * AudioSampleRate);
    std::vector<float> out(count);
    float phase = 0;
    const float fade = 0.003f * AudioSampleRate;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        // Phase is summed sample by sample, so a changing frequency bends the wave smoothly;
        // multiplying the current frequency by the elapsed time would give the wrong pitch during
        // a sweep.
        phase += TwoPi * hertz(t) / AudioSampleRate;
        float edge =
            std::fmin(1.0f, std::fmin(static_cast<float>(i), static_cast<float>(count - i)) / fade);
        float wave = std::sin(phase) + overtone * std::sin(2 * phase);
        out[i] = wave / (1 + overtone) * loudness(t) * edge;
    }
    return out;
}

// Notes start noteSeconds apart but each sounds for noteSeconds + ringSeconds, so they overlap.
// Two notes with 0.08 and 0.25 fill 0.41 s: the second starts at 0.08 s and rings to the end.
std::vector<float> Notes(const std::vector<float>& hertz, float noteSeconds, float ringSeconds) {
    std::vector<float> out(
        static_cast<size_t>((noteSeconds * hertz.size() + ringSeconds) * AudioSampleRate));
    for (size_t n = 0; n < hertz.size(); ++n) {
        float f = hertz[n];
        std::vector<float> note = Tone(
            noteSeconds + ringSeconds, [f](float) { return f; },
            [](float t) { return std::exp(-5 * t); });
        size_t start = static_cast<size_t>(n * noteSeconds * AudioSampleRate);
        // Start and lengths are cut to whole samples separately, so the last note could pass the
        // end by a sample without the second bound.
        for (size_t i = 0; i < note.size() && start + i < out.size(); ++i)
            out[start + i] += 0.5f * note[i];
    }
    return out;
}

std::vector<float> Smash() {
    std::vector<float> out = Tone(
        0.4f, [](float t) { return 110 - 60 * t; }, [](float t) { return 0.9f * std::exp(-8 * t); },
        0.6f);
    uint32_t state = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, map to [-1, 1); 8388608 gives 0. The fixed seed makes
        // the noise the same in every run.
        float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        float t = static_cast<float>(i) / static_cast<float>(out.size());
        out[i] += 0.5f * noise * std::exp(-12 * t);
    }
    return out;
}

const std::map<std::string, std::function<std::vector<float>()>>& Recipes() {
    static const std::map<std::string, std::function<std::vector<float>()>> recipes{
        {"click",
         [] {
             return Tone(
                 0.03f, [](float) { return 1800.0f; },
                 [](float t) { return 0.5f * std::exp(-6 * t); });
         }},
        {"tile_hop",
         [] {
             return Tone(
                 0.09f, [](float t) { return 500 + 400 * t; },
                 [](float t) { return 0.45f * (1 - t); });
         }},
        {"claim",
         [] {
             return Notes({1046.5f, 1568.0f}, 0.08f, 0.25f);
         }},
        {"combo",
         [] {
             return Notes({784.0f, 988.0f, 1175.0f}, 0.07f, 0.2f);
         }},
        {"win",
         [] {
             return Notes({523.3f, 659.3f, 784.0f, 1046.5f}, 0.16f, 0.6f);
         }},
        {"fail",
         [] {
             return Notes({440.0f, 370.0f, 311.1f}, 0.2f, 0.35f);
         }},
        {"coin",
         [] {
             return Notes({987.8f, 1318.5f}, 0.06f, 0.12f);
         }},
        {"hammer_smash", Smash},
        {"booster",
         [] {
             return Tone(
                 0.5f, [](float t) { return 400 + 800 * t + 30 * std::sin(TwoPi * 12 * t); },
                 [](float t) { return 0.45f * (1 - t * t); });
         }},
    };
    return recipes;
}

}  // namespace

// The clip library hands out ids in this order, starting at 1. A name listed here without a recipe
// would become a clip with no samples.
std::vector<std::string> Names() {
    return {"click", "tile_hop", "claim",        "combo",  "win",
            "fail",  "coin",     "hammer_smash", "booster"};
}

std::vector<float> Generate(const std::string& name) {
    auto found = Recipes().find(name);
    if (found == Recipes().end()) return {};
    std::vector<float> samples = found->second();
    float peak = 0;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    // Only loud clips are scaled: a peak of 0.9 is multiplied by 2/3, while one of 0.5 stays as it
    // is.
    if (peak > 0.6f)
        for (float& s : samples) s *= 0.6f / peak;
    // Every clip fades in and out over 3 ms, whatever its recipe adds, so it never clicks.
    size_t fade = std::min(samples.size() / 2, static_cast<size_t>(0.003 * AudioSampleRate));
    // Half the clip at most is faded from each end, so the two fades never overlap. With fewer
    // than two samples the fade is 0 and the loop, with its division, is skipped.
    for (size_t i = 0; i < fade; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
    return samples;
}

}  // namespace engine::GeneratedClips
