/*
 * Tests the particle simulation as plain calculation, with no window, and the sound output on
 * SDL's dummy driver, with no sound card. The audio tests build an `SdlAudio`, which makes itself
 * the current output while it lives, and look at what plays, what is printed or which clips it
 * loads. They share state across the process: SDL hints, environment variables and the clip
 * registry. Hints and variables must therefore be set before the device is built, and a replaced
 * clip is registered again at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/GeneratedClips.h"
#include "engine/gl/ParticleRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "support/ScopedEnvironment.h"

using namespace engine;
using namespace engine::gl;
using namespace engine::sdl;

namespace {

// The name only has to contain the effect's word: a suffix such as " (2)" and a small first letter
// still match. "ButterflyBurst" holds two words and Butterfly wins.
TEST(ParticleEffectTest, TheObjectNameChoosesTheEffect) {
    EXPECT_EQ(EffectFor("Confetti (2)"), ParticleEffect::Confetti);
    EXPECT_EQ(EffectFor("ButterflyBurst"), ParticleEffect::Butterfly);
    EXPECT_EQ(EffectFor("smashParticle"), ParticleEffect::Smash);
    EXPECT_EQ(EffectFor("StarTrail"), ParticleEffect::StarTrail);
    EXPECT_EQ(EffectFor("Sparkles"), ParticleEffect::Burst);
}

TEST(ParticleEffectTest, ABurstIsAFunctionOfItsTimeAndIsGoneAfterItsLifetime) {
    for (ParticleEffect effect : {ParticleEffect::Burst, ParticleEffect::Smash,
                                  ParticleEffect::Butterfly, ParticleEffect::Confetti}) {
        SCOPED_TRACE(static_cast<int>(effect));
        auto at = [&](float age) {
            // Age is the one argument that varies, so two calls with the same age must agree
            // exactly, with no state kept between them.
            return SimulateBurst(effect, 20, age, 1.0f, Color::White(), 1, false, 42);
        };
        std::vector<ParticleSprite> early = at(0.1f), again = at(0.1f);
        // An effect may return more sprites than the 20 asked for. Fewer would make the indexing
        // below run past the end, so the test stops here.
        ASSERT_GE(early.size(), 20u);
        for (size_t i = 0; i < early.size(); ++i) EXPECT_EQ(early[i].offset, again[i].offset);
        std::vector<ParticleSprite> later = at(0.4f);
        float spreadEarly = 0, spreadLater = 0;
        // The sums are compared, not single sprites, so one sprite may move inwards as long as the
        // burst as a whole spreads.
        for (size_t i = 0; i < 20; ++i) {
            spreadEarly += early[i].offset.Length();
            spreadLater += later[i].offset.Length();
        }
        EXPECT_GT(spreadLater, spreadEarly) << "a burst spreads out";
        EXPECT_TRUE(at(1.01f).empty());
    }
}

TEST(ParticleEffectTest, ScreenBurstsStayFlat) {
    for (const ParticleSprite& p :
         SimulateBurst(ParticleEffect::Burst, 30, 0.3f, 1, Color::White(), 50, true, 7))
        EXPECT_EQ(p.offset.z, 0);
}

// The sound device on SDL's dummy driver: it pulls from the mixer at real-time pace.
TEST(SdlAudioTest, TheDeviceConsumesPlaysAndNeverFailsToStart) {
    // The driver is chosen when the device is opened, so the hint has to come before the
    // constructor.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlAudio audio;
    EXPECT_EQ(&AudioOutput::Current(), &audio);
    ASSERT_NE(audio.Driver(), "none");
    int click = audio.Play(AudioClips::Find("click"), 1, false);  // 30 ms
    int win = audio.Play(AudioClips::Find("win"), 1, false);      // over a second
    ASSERT_GT(click, 0);
    EXPECT_TRUE(audio.IsPlaying(click));
    // The click ends in real time, so the wait polls. The limit of 3 seconds turns a stuck device
    // into a failure instead of a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio.IsPlaying(click) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.IsPlaying(click)) << "the device played the click to its end";
    // Holds because the win clip lasts far longer than the click, and shows that one sound ending
    // leaves the other playing.
    EXPECT_TRUE(audio.IsPlaying(win));
    audio.Stop(win);
    EXPECT_FALSE(audio.IsPlaying(win));
    audio.SetMuted(true);
    EXPECT_TRUE(audio.Muted());
}

TEST(SdlAudioTest, WithoutTheDeviceTheOutputIsSilentAgain) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    { SdlAudio audio; }
    // The destroyed device must no longer be the current output. Play returns 0 here, where a
    // sound that started has an id above 0.
    EXPECT_EQ(AudioOutput::Current().Play(AudioClips::Find("click"), 1, false), 0);
}

// What the process writes to stderr while `run` runs.
template <class Run>
std::string StderrOf(Run run) {
    const auto file = std::filesystem::path(HIVESTACK_SDL_TEST_OUTPUT) / "stderr.txt";
    std::filesystem::create_directories(file.parent_path());
    // Text buffered earlier must go to the real stderr before the switch, or it would be counted
    // as printed by `run`.
    std::fflush(stderr);
    // The redirect works on descriptor 2 itself, so it also catches what C libraries print. The
    // duplicate keeps the real stderr for putting back.
    const int saved = dup(2);
    const int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(capture, 2);
    close(capture);
    run();
    // Flushed while descriptor 2 still points at the file; later, the buffered text would go to
    // the real stderr and be missed.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A machine without a sound card starts in silence without a word; one where a sound server
// was to be found but none answers says so in one line. Either way the dummy driver plays.
TEST(SdlAudioTest, WithoutASoundDeviceTheStartPrintsAtMostOneLine) {
    std::error_code error;
    // With the error code, a missing /dev/snd gives an empty loop instead of an exception. ALSA
    // names its playback and capture devices "pcm...".
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().starts_with("pcm"))
            GTEST_SKIP() << "this machine has a sound card";
    struct Case {
        bool serverExpected;
        size_t lines;
        const char* why;
    };
    const Case cases[] = {{false, 0, "no card and no sound server"},
                          {true, 1, "a sound server's socket that nobody answers"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto runtime =
            std::filesystem::path(HIVESTACK_SDL_TEST_OUTPUT) / "runtime-without-sound";
        // Removes the "native" file of an earlier case or run, which would make a server seem
        // expected.
        std::filesystem::remove_all(runtime);
        std::filesystem::create_directories(runtime / "pulse");
        // PulseAudio's socket normally lies at pulse/native in the runtime folder. An ordinary
        // file there looks like a server but cannot be connected to.
        if (c.serverExpected) std::ofstream(runtime / "pulse" / "native") << "";
        test::ScopedEnvironment environment{{"SDL_AUDIODRIVER", nullptr},
                                            {"PULSE_SERVER", nullptr},
                                            {"XDG_RUNTIME_DIR", runtime.c_str()}};
        // Earlier tests in the process set this hint to "dummy", which would settle the driver
        // without any search for a device.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
        std::string driver;
        const std::string printed = StderrOf([&] {
            SdlAudio audio;
            // Copied out because the device is gone when the lambda returns. Its closing is
            // captured too, so a line printed then would count.
            driver = audio.Driver();
        });
        EXPECT_EQ(driver, "dummy");
        EXPECT_EQ(static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n')), c.lines)
            << printed;
    }
}

}  // namespace

namespace {

// A 16-bit mono PCM WAV file of `samples` at `rate`.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate) {
    // Numbers are written in the machine's byte order, which matches WAV on a little-endian
    // machine. The RIFF size leaves out its own first 8 bytes: 2205 samples make 4410 bytes of
    // data, a size field of 4446 and a file of 4454 bytes.
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate * 2)),
        u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(SdlAudioTest, AWavInTheSoundsFolderReplacesTheGeneratedClip) {
    std::filesystem::path assets =
        std::filesystem::path(HIVESTACK_SDL_TEST_OUTPUT) / "assets-with-a-wav";
    std::filesystem::create_directories(assets / "sounds");
    WriteWav(assets / "sounds" / "coin.wav", std::vector<int16_t>(2205, 8000), 22050);  // 0.1 s
    setenv("HIVESTACK_ASSETS_DIR", assets.c_str(), 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AudioClip before = AudioClips::Find("coin");
    {
        // The device reads the sounds folder as it starts, so the variable must be set by now. The
        // clip is checked after the device is gone, which shows that the replacement stays in the
        // registry.
        SdlAudio audio;
        EXPECT_EQ(audio.LoadedFileCount(), 1);
    }
    unsetenv("HIVESTACK_ASSETS_DIR");
    AudioClip after = AudioClips::Find("coin");
    EXPECT_EQ(after, before) << "the clip keeps its id";
    EXPECT_NEAR(AudioClips::DurationSeconds(after), 0.1, 0.005) << "resampled to the mixer's rate";
    // The samples are all 8000, so resampling should leave the level at 8000 / 32768, about 0.244.
    // Index 1000 lies away from the clip's start.
    EXPECT_NEAR(AudioClips::Samples(after)->at(1000), 8000.0f / 32768.0f, 0.01f);
    // The registry outlives the test, so without this later tests in the process would get the
    // short WAV as "coin".
    AudioClips::Register("coin", GeneratedClips::Generate("coin"));
}

}  // namespace
