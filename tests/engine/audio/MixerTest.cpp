/*
 * Checks the mixer by pulling samples from it and comparing them with sums worked out by hand.
 * Clips are built from short lists of numbers, mixed into a buffer and compared sample by sample
 * with a small tolerance. Each pull moves the playing voices on by that many frames, so the order
 * and size of the pulls are part of what a test says. Every mixer is local to its test or case, so
 * no voices carry over.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

AudioSamples Clip(std::vector<float> samples) {
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<float> Mix(Mixer& mixer, size_t frames) {
    std::vector<float> out(frames, 99.0f);  // every sample must be written
    mixer.Mix(out.data(), frames);
    return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A difference in size ends this function before the loop could read past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "sample " << i;
}

struct Voice {
    std::vector<float> samples;
    float volume;
    bool loop;
};

struct MixCase {
    const char* why;
    std::vector<Voice> voices;
    // Its length also sets how many frames are mixed, so trailing zeros check what follows the end
    // of a voice.
    std::vector<float> expected;
};

TEST(MixerTest, OverlappingVoicesSumByVolumeAndClamp) {
    // In the second case the first sample is 0.2 + 0.3 * 0.5 = 0.35, and the third is 0.2 because
    // the shorter voice has ended. In the clamping case 0.8 + 0.8 = 1.6 becomes 1, while 0.5 - 0.2
    // = 0.3 passes unchanged.
    const MixCase cases[] = {
        {"nothing playing is silence", {}, {0, 0, 0}},
        {"overlapping plays add up, each by its volume",
         {{{0.2f, 0.2f, 0.2f}, 1, false}, {{0.3f, 0.3f}, 0.5f, false}},
         {0.35f, 0.35f, 0.2f, 0}},
        {"a sum past full scale clamps, both ways",
         {{{0.8f, -0.8f, 0.5f}, 1, false}, {{0.8f, -0.8f, -0.2f}, 1, false}},
         {1, -1, 0.3f}},
        {"a looping voice starts over", {{{0.1f, 0.2f}, 1, true}}, {0.1f, 0.2f, 0.1f, 0.2f, 0.1f}},
        {"a finished voice leaves silence", {{{0.5f}, 1, false}}, {0.5f, 0, 0}},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.why);
        Mixer mixer;
        for (const Voice& v : c.voices) mixer.Play(Clip(v.samples), v.volume, v.loop);
        ExpectSamples(Mix(mixer, c.expected.size()), c.expected);
    }
}

TEST(MixerTest, VoicesEndWhenTheirSamplesRunOutUnlessTheyLoop) {
    Mixer mixer;
    int once = mixer.Play(Clip({0.1f, 0.1f, 0.1f}), 1, false);
    int looped = mixer.Play(Clip({0.1f}), 1, true);
    Mix(mixer, 2);
    EXPECT_TRUE(mixer.IsPlaying(once)) << "one sample is left";
    // One sample is left of the three and two frames are asked for, so the voice ends in the
    // middle of this pull.
    Mix(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.Stop(looped);
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    EXPECT_EQ(mixer.Play(Clip({}), 1, false), 0) << "an empty clip never plays";
}

TEST(MixerTest, MutingSilencesButVoicesKeepTheirPlace) {
    Mixer mixer;
    mixer.Play(Clip({0.1f, 0.2f, 0.3f, 0.4f}), 1, false);
    mixer.SetMuted(true);
    // The two muted frames use up 0.1 and 0.2, so after unmuting the voice goes on with 0.3 and
    // 0.4 and then ends in silence.
    ExpectSamples(Mix(mixer, 2), {0, 0});
    mixer.SetMuted(false);
    ExpectSamples(Mix(mixer, 3), {0.3f, 0.4f, 0});
}

TEST(MixerTest, VolumeChangesApplyToTheRestOfAVoice) {
    Mixer mixer;
    int voice = mixer.Play(Clip({0.4f, 0.4f, 0.4f}), 1, false);
    mixer.SetMasterVolume(0.5f);
    // The master volume alone gives 0.4 * 0.5 = 0.2. The voice's own 0.5 then multiplies with it,
    // which gives 0.1.
    ExpectSamples(Mix(mixer, 1), {0.2f});
    mixer.SetVolume(voice, 0.5f);
    ExpectSamples(Mix(mixer, 2), {0.1f, 0.1f});
}

TEST(MixerTest, APlayPastTheVoiceLimitEndsTheOldest) {
    Mixer mixer;
    int first = mixer.Play(Clip({0.01f}), 1, true);
    int second = mixer.Play(Clip({0.01f}), 1, true);
    // Two voices are playing already, so counting from 2 fills the mixer exactly to its limit. All
    // of them loop, so none can end by itself and free a place.
    for (size_t i = 2; i < Mixer::MaxVoices; ++i) mixer.Play(Clip({0.01f}), 1, true);
    EXPECT_TRUE(mixer.IsPlaying(first));
    // This play is one too many: the first voice gives way, the second stays, and the count
    // remains at the limit.
    int newest = mixer.Play(Clip({0.01f}), 1, true);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(newest));
    EXPECT_EQ(mixer.PlayingCount(), Mixer::MaxVoices);
}

}  // namespace
