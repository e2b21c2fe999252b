// The feedback services on the game scene: sounds and their setting, toasts, the board-fill
// vignette and the star trails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "codebase/pool/Pool.h"
#include "codebase/ui/ToastService.h"
#include "engine/audio/Audio.h"
#include "engine/render/PostProcess.h"
#include "game/play/HexTileBoardController.h"
#include "game/ui/AudioService.h"
#include "game/ui/ParticleService.h"
#include "game/ui/PostProcessService.h"
#include "game/ui/SettingsService.h"
#include "game/ui/TopToast.h"

using namespace engine;
using namespace game;

namespace {

// Remembers every play.
class RecordingOutput final : public AudioOutput {
public:
    // Grows in call order, which lets a test compare the whole sequence of sounds and not just
    // their number.
    std::vector<std::pair<std::string, float>> plays;  // (clip, volume)
    int Play(const AudioClip& clip, float volume, bool) override {
        plays.emplace_back(clip.name, volume);
        // The handle is the new length of the list, so the first play gets 1. Handles repeat after
        // a test clears the list, which does no harm here because Stop and SetVolume ignore them.
        return static_cast<int>(plays.size());
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    // Muting is neither kept nor reported, so a silenced game shows up only as an absence of Play
    // calls.
    void SetMuted(bool) override {}
    bool Muted() const override { return false; }
};

// Puts the recorder in place of the audio output for the length of one test. The pointer is taken
// back in the destructor body, which runs before the member is destroyed and before the base class
// tears down, so nothing can reach a dead recorder.
class FeedbackTest : public testing_support::UiSceneFixture {
protected:
    FeedbackTest() { AudioOutput::Install(&output); }
    ~FeedbackTest() override { AudioOutput::Install(nullptr); }

    AudioService& Audio() { return Service<AudioService>(); }
    codebase::SettingsPopup& Settings() { return *Service<SettingsService>().settingsPopup; }
    // Every sound the game makes: the eight events and a press on a button.
    void PlayEverySound() {
        // The order of the calls is the order of the expected clip list; a new sound has to be
        // added in both places.
        AudioService& a = Audio();
        a.PlayWinSound();
        a.PlayTaskAchievedSound();
        a.PlayGrabSound();
        a.PlayDropSound();
        a.PlayStackTransferSound();
        a.PlayClaimSound();
        a.PlayButterflyRevealSound();
        a.PlayHammerSound();
        // This press also opens the settings pop-up, and the sound test relies on that to reach
        // the switch afterwards.
        Tap(*Ui().InGame()->settingsButton);
    }

    RecordingOutput output;
};

TEST_F(FeedbackTest, SoundOffSilencesEveryClipTheClickIncludedAndOnTakesEffectAtOnce) {
    Play();
    PlayEverySound();
    // Grab, drop and stack transfer share one clip, hence three tile_hop entries in a row for nine
    // sounds in total.
    const std::vector<std::string> expected = {"win",      "coin",         "tile_hop",
                                               "tile_hop", "tile_hop",     "claim",
                                               "combo",    "hammer_smash", "click"};
    std::vector<std::string> heard;
    for (const auto& [clip, volume] : output.plays) {
        heard.push_back(clip);
        EXPECT_FLOAT_EQ(volume, 0.48f) << clip;
    }
    EXPECT_EQ(heard, expected);

    Tap(*Settings().soundToggle->GetComponent<Button>());  // off; its own click is still heard
    EXPECT_EQ(Settings().GetSoundItem().Amount(), 0);
    Service<SettingsService>().Close();
    // The pop-up needs time to close before the settings button is pressed again. The list is
    // cleared after that, which also discards the click of the switch.
    engine.RunSeconds(0.35);
    output.plays.clear();
    PlayEverySound();
    EXPECT_TRUE(output.plays.empty());

    // Toggled directly and not tapped, so no click is recorded and the claim is the single entry.
    Settings().soundToggle->Toggle();
    Audio().PlayClaimSound();
    ASSERT_EQ(output.plays.size(), 1u);
    EXPECT_EQ(output.plays[0].first, "claim");
}

TEST_F(FeedbackTest, TheSoundSettingIsStoredAndReadAtTheNextStart) {
    Play();
    Settings().soundToggle->Toggle();
    // The scene and its services go, while the stored preference stays; the second start has to
    // read the switch from there.
    SceneManager::Unload();
    Play();
    EXPECT_EQ(Settings().GetSoundItem().Amount(), 0);
    EXPECT_FALSE(Audio().Active());
}

TEST_F(FeedbackTest, TwoToastsInQuickSuccessionBothRunTheirOwnCourse) {
    Play();
    auto& toasts = Service<codebase::ToastService>();
    // Each toast takes 0.1 s in, 1 s of rest and 0.1 s out, 1.2 s in all. The first ends at 1.2 s;
    // the second starts at 0.3 s and ends at 1.5 s. The checks at 1.25 s and 1.55 s fall just
    // after each end.
    toasts.ShowMessage("first", 0.1f, 4);
    engine.RunSeconds(0.3);
    toasts.ShowMessage("second", 0.1f, 4);
    std::vector<TopToast*> shown;
    // The pool also lists items that are not in use, so the active flag picks out the visible
    // toasts. The index checks below rely on the pool listing them in the order they were shown.
    for (auto* toast : codebase::Pool::GetPooledItems(toasts.toastTemplate))
        if (toast->gameObject().ActiveSelf()) shown.push_back(static_cast<TopToast*>(toast));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->label->GetText(), "first");
    EXPECT_EQ(shown[1]->label->GetText(), "second");
    EXPECT_EQ(shown[0]->rect->Pivot().y, 1) << "the first is in";
    EXPECT_EQ(shown[1]->rect->Pivot().y, -1) << "the second is just starting";
    engine.RunSeconds(0.95);  // 1.25 s after the first
    EXPECT_FALSE(shown[0]->gameObject().ActiveSelf()) << "slid in, stayed 1 s, slid out";
    EXPECT_TRUE(shown[1]->gameObject().ActiveSelf());
    engine.RunSeconds(0.3);
    EXPECT_FALSE(shown[1]->gameObject().ActiveSelf());
}

TEST_F(FeedbackTest, TheVignettePulsesFromNineOfTenCellsFilledAndStopsBelow) {
    struct FillCase {
        int filled;
        bool on;
    };
    // Out of ten cells, 9 is the lowest count that pulses and 8 the highest that does not; 10 and
    // 0 cover the ends.
    for (FillCase c :
         {FillCase{9, true}, FillCase{10, true}, FillCase{8, false}, FillCase{0, false}}) {
        SCOPED_TRACE(c.filled);
        Play(testing_support::RowLevel(10, c.filled), 0);
        auto& post = Service<PostProcessService>();
        EXPECT_EQ(post.VignetteOn(), c.on);
        // A pulse starts from 0, so the intensity is read only after it has had time to rise.
        engine.RunSeconds(0.25);
        EXPECT_EQ(PostProcess::VignetteIntensity() > 0.05f, c.on);
        EXPECT_LE(PostProcess::VignetteIntensity(), PostProcessService::PulseIntensity);
        SceneManager::Unload();
        EXPECT_EQ(PostProcess::VignetteIntensity(), 0) << "nothing pulses into the next scene";
    }
}

TEST_F(FeedbackTest, EveryCheckOfAFullBoardRestartsThePulseAndAFreedBoardStopsIt) {
    Play(testing_support::RowLevel(10, 9), 0);
    auto& post = Service<PostProcessService>();
    // Lets the pulse climb well above 0 first; otherwise a restart could not be told from a pulse
    // that just went on.
    engine.RunSeconds(0.4);
    ASSERT_GT(post.VignetteIntensity(), 0.1f);
    // Raising the event stands in for a finished move: the service checks the board again in
    // response.
    Service<HexTileBoardController>().OnPlayerActionEnded.Raise();
    EXPECT_EQ(post.VignetteIntensity(), 0) << "restarted from 0";
    engine.RunSeconds(0.75);
    EXPECT_GT(post.VignetteIntensity(), 0.05f) << "on its way back down";
    EXPECT_LT(post.VignetteIntensity(), 0.25f);

    Service<GridService>().OpenUpSpace();
    // Freeing the cells is followed by another end of action, since that event is what triggers
    // the check.
    Service<HexTileBoardController>().OnPlayerActionEnded.Raise();
    EXPECT_FALSE(post.VignetteOn());
    // A pulse still running would have become visible again within this time.
    engine.RunSeconds(0.3);
    EXPECT_EQ(PostProcess::VignetteIntensity(), 0);
}

TEST_F(FeedbackTest, AProfileWithoutAVignetteShowsNothing) {
    Play(testing_support::RowLevel(10, 10), 0);
    auto& post = Service<PostProcessService>();
    // The full board has already started a pulse at load, so it is stopped before the profile
    // loses its vignette and the check is repeated.
    post.StopVignette();
    post.hasVignette = false;
    post.CheckBoardFill();
    engine.RunSeconds(0.3);
    EXPECT_FALSE(post.VignetteOn());
    EXPECT_EQ(PostProcess::VignetteIntensity(), 0);
}

TEST_F(FeedbackTest, AStarTrailFliesInItsColourLingersAndGoesBackToThePool) {
    Play();
    auto& particles = Service<ParticleService>();
    Color red{1, 0, 0, 1};
    // The flight lasts 0.5 s and the trail then stays 1 s, so it is released at about 1.5 s. The
    // checks run at 0.55 s, when it has landed but is still active, and at 1.6 s, when it is back
    // in the pool.
    Tweener move = particles.PlayStarTrail({0, 0, 0}, {2, 0, 4}, red, 0.5f, Ease::OutQuad);
    std::vector<ParticleSystem*> flying;
    // Idle pooled trails are skipped, so exactly one active entry means one trail was taken for
    // the call.
    for (ParticleSystem* p : codebase::Pool::GetPooledItems(particles.starTrailTemplate))
        if (p->gameObject().ActiveSelf()) flying.push_back(p);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->StartColor(), red);
    EXPECT_TRUE(flying[0]->IsPlaying());
    engine.RunSeconds(0.55);
    EXPECT_FALSE(Tweens::IsActive(move));
    EXPECT_EQ(flying[0]->transform().Position(), Vec3(2, 0, 4));
    EXPECT_TRUE(flying[0]->gameObject().ActiveSelf()) << "it lingers a second";
    engine.RunSeconds(1.05);
    EXPECT_FALSE(flying[0]->gameObject().ActiveSelf());
}

}  // namespace
