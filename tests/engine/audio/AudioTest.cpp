/*
 * Checks audio sources against an output that only records, and the clip registry against its own
 * samples. A source's calls end up in the recorder's lists of plays, stops and volumes, and a
 * voice number is the position of its play counted from 1, which links the three lists. The source
 * fixture installs the recorder as the current output and takes it out again afterwards. The clip
 * tests need no output, but they share one registry, so a test that replaces a clip has to put it
 * back.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/GeneratedClips.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Records what the sources ask of the output.
class RecordingOutput final : public AudioOutput {
public:
    struct Play {
        std::string clip;
        float volume;
        bool loop;
    };
    std::vector<Play> plays;
    std::vector<int> stops;
    std::vector<std::pair<int, float>> volumes;
    int Play(const AudioClip& clip, float volume, bool loop) override {
        plays.push_back({clip.name, volume, loop});
        // The size after the push is the voice number: the first play gets 1, the second 2. Zero
        // is never handed out, so it can stand for "no voice".
        return static_cast<int>(plays.size());
    }
    void Stop(int voice) override { stops.push_back(voice); }
    void SetVolume(int voice, float volume) override { volumes.emplace_back(voice, volume); }
    // Nothing runs out by itself here: a positive voice number counts as playing until Stop has
    // been called with it, which lets tests look at a source without any time passing.
    bool IsPlaying(int voice) override {
        return voice > 0 && std::find(stops.begin(), stops.end(), voice) == stops.end();
    }
    void SetMuted(bool) override {}
    bool Muted() const override { return false; }
};

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    // Output is a member, so it already exists when this body runs, and it still exists when the
    // destructor's body takes it out again. The installed pointer therefore never outlives it.
    AudioSourceTest() { AudioOutput::Install(&output); }
    ~AudioSourceTest() override { AudioOutput::Install(nullptr); }
    AudioSource* MakeSource(const std::string& clip, float volume = 1) {
        auto* source = scene().Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(AudioClips::Find(clip));
        source->SetVolume(volume);
        return source;
    }
    RecordingOutput output;
};

TEST_F(AudioSourceTest, PlayRestartsItsOwnVoiceWhileOneShotsOverlap) {
    AudioSource* source = MakeSource("claim", 0.5f);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioClips::Find("coin"), 0.5f);
    source->Play();
    // The plays are voice 1 for the claim clip, voice 2 for the coin and voice 3 for the claim
    // again. Only voice 1 may be in the stops.
    ASSERT_EQ(output.plays.size(), 3u);
    EXPECT_EQ(output.plays[0].clip, "claim");
    EXPECT_TRUE(output.plays[0].loop);
    // 0.5 of the source times 0.5 of the call gives 0.25.
    EXPECT_FLOAT_EQ(output.plays[1].volume, 0.25f) << "one shots scale the source's volume";
    EXPECT_FALSE(output.plays[1].loop);
    EXPECT_EQ(output.stops, std::vector<int>{1})
        << "the second Play ends the first, not the one shot";
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachThePlayingVoice) {
    AudioSource* source = MakeSource("win", 0.8f);
    source->Play();
    source->SetMute(true);
    source->SetVolume(0.4f);
    source->SetMute(false);
    // One entry for each of the three changes: muting sends 0, a new volume while muted sends 0
    // again, and unmuting sends the 0.4 that was set meanwhile, not the 0.8 from the start.
    std::vector<std::pair<int, float>> expected{{1, 0.0f}, {1, 0.0f}, {1, 0.4f}};
    EXPECT_EQ(output.volumes, expected);
    // A one shot started while muted still reaches the output, with volume 0.
    source->SetMute(true);
    source->PlayOneShot(AudioClips::Find("click"));
    EXPECT_FLOAT_EQ(output.plays.back().volume, 0);
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsTheVoice) {
    AudioSource* source = MakeSource("booster");
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_EQ(output.stops, std::vector<int>{1});
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectBecomesActive) {
    GameObject* object = scene().Create("Jingle");
    // The object is made inactive before the component is added, so the clip and the flag are both
    // set by the time it first becomes active.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(AudioClips::Find("win"));
    source->SetPlayOnAwake(true);
    EXPECT_TRUE(output.plays.empty()) << "an inactive object plays nothing";
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(output.plays.size(), 2u);
    // The switch-off between the two activations ended voice 1; voice 2 from the second one is
    // still playing.
    EXPECT_EQ(output.stops, std::vector<int>{1});
}

TEST_F(AudioSourceTest, WithoutAnOutputEverythingIsSilentAndNothingFails) {
    // Takes out the recorder that the fixture put in, so its empty list afterwards shows that no
    // call reached it.
    AudioOutput::Install(nullptr);
    AudioSource* source = MakeSource("fail");
    source->Play();
    source->PlayOneShot(AudioClips::Find("nope"));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(output.plays.empty());
}

TEST(AudioClipsTest, TheGeneratedClipsAreThereAndShort) {
    for (const std::string& name : GeneratedClips::Names()) {
        SCOPED_TRACE(name);
        AudioClip clip = AudioClips::Find(name);
        ASSERT_TRUE(clip);
        double seconds = AudioClips::DurationSeconds(clip);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 2.0);
        const std::vector<float>& samples = *AudioClips::Samples(clip);
        // The peak is the largest sample by absolute value. The lower bound rules out a silent
        // clip, and the small addition to the upper one allows for float rounding.
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 0.6f + 1e-6f);
        // The ends fade so a play starts and stops without a click.
        EXPECT_LT(std::fabs(samples.front()), 0.01f);
        EXPECT_LT(std::fabs(samples.back()), 0.05f);
    }
    EXPECT_FALSE(AudioClips::Find("no such clip"));
}

TEST(AudioClipsTest, RegisteringANameAgainReplacesItsSamplesAndKeepsItsId) {
    AudioClip before = AudioClips::Find("coin");
    // This handle is taken before the name is registered again, so it keeps the old samples alive
    // after the registry has moved on to the new ones.
    AudioSamples playing = AudioClips::Samples(before);
    AudioClip after = AudioClips::Register("coin", {0.25f, 0.25f});
    EXPECT_EQ(after, before);
    EXPECT_EQ(AudioClips::Samples(after)->size(), 2u);
    EXPECT_GT(playing->size(), 2u) << "a voice still holding the old samples keeps them";
    // Other tests in this process look the coin up by name too, so its generated samples go back
    // in.
    AudioClips::Register("coin", GeneratedClips::Generate("coin"));
}

}  // namespace
