/*
 * Plays regular and boss levels and checks the in-game screen: caption, buttons, the boss offer
 * and its quit panel, the settings pop-up and the tap-to-skip button. The level index is written
 * to the preferences before the game starts, and the remote values decide which indices are
 * bosses. Answers to the boss offer are stored in the preferences too, so they outlive a scene
 * unload and shape the next start. Tests that need a new player's state again must clear them.
 */
#include "game/ui/InGamePanel.h"

#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "codebase/ui/Haptic.h"
#include "engine/storage/Prefs.h"
#include "game/app/ApplicationVersion.h"
#include "game/play/HexTileBoardController.h"
#include "game/ui/SettingsService.h"

using namespace engine;
using namespace game;

namespace {

// Written when a boss level is declined or quit; from then on that index plays as a regular level.
constexpr const char* LastBossKey = "trackable-base-keyLastBossLevelItemPlayerInventory";
// Written when the offer is accepted; a later start at the same index goes straight into the boss
// level.
constexpr const char* LastPlayedKey = "trackable-base-keyLastPlayedLevelItemPlayerInventory";

// The remote list is set in the constructor, before any test starts the game. Indices count from
// 0, so index 9 is level 10 and the first boss, and index 19 is the second.
class InGamePanelTest : public testing_support::UiSceneFixture {
protected:
    // Bosses from level 10 on, every 10 levels.
    InGamePanelTest() { remote->texts["_bossLevelList"] = "9,10"; }

    // The regular or boss level of a player who has won `levelIndex` levels.
    void PlayAt(int levelIndex) {
        // Stored before the start, because the game picks its level from this value while it
        // loads.
        CurrentPrefs().SetInt(testing_support::LevelKey, levelIndex);
        StartGame();
    }
    // Keeps the preferences and replaces only the scene, which is how a relaunch looks to the
    // game.
    void Restart(int levelIndex) {
        SceneManager::Unload();
        PlayAt(levelIndex);
    }
    // Fetched anew on each call, since a reload replaces the panel and a kept reference would
    // dangle.
    InGamePanel& Panel() { return *Ui().InGame(); }
    bool Offered() { return Panel().bossLevelStartPanel->gameObject().ActiveSelf(); }
    static bool Shown(const Button* b) { return b->gameObject().ActiveInHierarchy(); }
};

TEST_F(InGamePanelTest, TheCaptionAndButtonsFollowTheKindOfLevel) {
    struct CaptionCase {
        int levelIndex;
        const char* caption;
        bool boss;
    };
    // A regular caption shows the index plus one, so 6 gives LEVEL 7. Bosses are numbered on their
    // own: 9 gives the first and 19 the second.
    const CaptionCase cases[] = {{0, "LEVEL 1", false},
                                 {6, "LEVEL 7", false},
                                 {9, "BOSS LEVEL 1", true},
                                 {19, "BOSS LEVEL 2", true}};
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.caption);
        PlayAt(c.levelIndex);
        EXPECT_EQ(Panel().levelText->GetText(), c.caption);
        EXPECT_EQ(Shown(Panel().retryButton), !c.boss);
        EXPECT_EQ(Shown(Panel().settingsButton), !c.boss);
        EXPECT_EQ(Shown(Panel().quitBossLevelButton), c.boss);
        EXPECT_EQ(Offered(), c.boss);
        EXPECT_EQ(Manager().IsPaused(), c.boss) << "the offer waits for an answer";
        SceneManager::Unload();
    }
}

TEST_F(InGamePanelTest, TheDeclineButtonGrowsInOnlyAfterItsDelay) {
    PlayAt(9);
    Transform& noThanks = Panel().bossLevelStartNoThanksButton->transform();
    EXPECT_EQ(noThanks.LocalScale(), Vec3::Zero());
    // Still at zero scale after 0.95 s and at full size by 1.55 s, so the delay and the growth
    // both fit between these two checks.
    engine.RunSeconds(0.95);
    EXPECT_EQ(noThanks.LocalScale(), Vec3::Zero());
    engine.RunSeconds(0.6);
    EXPECT_EQ(noThanks.LocalScale(), Vec3::One());
}

TEST_F(InGamePanelTest, AnAcceptedBossLevelIsNotOfferedAgainWhenItIsLoadedAgain) {
    PlayAt(9);
    engine.RunSeconds(0.6);
    // Takes the first button found under the panel, so PLAY has to stay ahead of the decline
    // button in the hierarchy.
    Tap(*Panel().bossLevelStartPanel->gameObject().GetComponentInChildren<Button>());  // PLAY
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_EQ(CurrentPrefs().GetInt(LastPlayedKey, 0), 9);
    engine.RunSeconds(0.6);
    EXPECT_FALSE(Offered());

    Restart(9);  // as after the application restarts
    EXPECT_EQ(Panel().levelText->GetText(), "BOSS LEVEL 1");
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(Manager().IsPaused());
}

TEST_F(InGamePanelTest, DecliningOrQuittingTheBossLevelPlaysTheRegularLevelAtThatIndex) {
    // Both ways out must store the same index and lead to the same regular level, so one body
    // checks them in turn.
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "no thanks");
        PlayAt(9);
        // Longer than the 1.55 s the decline button needs to reach full size; before that it could
        // not be tapped reliably.
        engine.RunSeconds(1.6);
        if (quit) {
            Tap(*Panel().bossLevelStartPanel->gameObject().GetComponentInChildren<Button>());
            engine.RunSeconds(0.6);  // the offer fades out
            Tap(*Panel().quitBossLevelButton);
            EXPECT_TRUE(Panel().bossLevelQuitPanel->gameObject().ActiveSelf());
            EXPECT_TRUE(Manager().IsPaused());
            engine.RunSeconds(0.6);
            Tap(*Panel()
                     .bossLevelQuitPanel->gameObject()
                     .GetComponentInChildren<Button>());  // QUIT
        } else {
            Tap(*Panel().bossLevelStartNoThanksButton);
        }
        EXPECT_EQ(CurrentPrefs().GetInt(LastBossKey, 0), 9);
        engine.RunFrame();  // the reload's start-up frame
        EXPECT_EQ(Panel().levelText->GetText(), "LEVEL 10");
        SceneManager::Unload();
        // The first pass has stored index 9 as a finished boss. Left in place, it would make the
        // second pass start on the regular level with no offer to accept.
        CurrentPrefs().DeleteAll();
        // The crush booster's unlock panel was seen, as the fixture has it.
        CurrentPrefs().SetInt("trackable-base-keyInventoryItemcrush_booster_unlock", 1);
    }
}

TEST_F(InGamePanelTest, KeepPlayingClosesTheQuitPanelAndResumes) {
    PlayAt(9);
    // The handlers are called directly, without taps or waits for fades, so this covers the pause
    // logic and not the buttons.
    Panel().PlayBossLevelClicked();
    Panel().OpenBossQuitPanelClicked();
    EXPECT_TRUE(Manager().IsPaused());
    Panel().CloseBossQuitPanelClicked();
    EXPECT_FALSE(Manager().IsPaused());
    engine.RunFrame();
    EXPECT_FALSE(Panel().bossLevelQuitPanel->gameObject().ActiveSelf());
}

TEST_F(InGamePanelTest, TheSettingsPopUpPausesTheGameWhileOpen) {
    Play();
    auto& settings = Service<SettingsService>();
    Tap(*Panel().settingsButton);
    EXPECT_TRUE(Manager().IsPaused());
    EXPECT_TRUE(settings.settingsPopup->canvasGroup->gameObject().ActiveSelf());
    EXPECT_EQ(settings.settingsPopup->version->GetText(), "v " + ApplicationVersion());
    int closed = 0;
    // Counts the calls, so that a close that reports twice fails as well.
    settings.settingsPopup->OnSettingsClosed.Add([&] { ++closed; });
    settings.Close();
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_EQ(closed, 1);
    // The game resumes at once, but the pop-up's object is switched off only after its closing
    // animation.
    engine.RunSeconds(0.35);
    EXPECT_FALSE(settings.settingsPopup->canvasGroup->gameObject().ActiveSelf());
}

TEST_F(InGamePanelTest, TheHapticDefaultCountsOnlyUntilThePlayerSwitchesHaptics) {
    // Set before the start, and still 0 at the second one; haptics being on there shows that the
    // stored choice wins over the remote value.
    remote->ints["_hapticDefaultOnOff"] = 0;
    Play();
    EXPECT_FALSE(codebase::Haptic::Active()) << "a new player starts with haptics off";
    auto& settings = Service<SettingsService>();
    settings.settingsPopup->hapticToggle->Toggle();
    EXPECT_TRUE(codebase::Haptic::Active());
    SceneManager::Unload();
    Play();
    EXPECT_TRUE(codebase::Haptic::Active()) << "whatever the remote value says";
}

TEST_F(InGamePanelTest, TheSwitchSlidesInFixedStepsAndBlendsItsColour) {
    Play();
    codebase::MyToggle& toggle = *Service<SettingsService>().settingsPopup->soundToggle;
    EXPECT_EQ(toggle.Progress(), 1) << "sound starts on";
    // The pop-up has to be open for the switch to receive a tap.
    Service<SettingsService>().Open();
    Tap(*toggle.GetComponent<Button>());
    EXPECT_FALSE(toggle.IsOn());
    // Progress runs from 1 (on) to 0 (off). At 0.1 s it must be somewhere in between, and by 0.25
    // s it must have arrived.
    engine.RunSeconds(0.1);
    EXPECT_GT(toggle.Progress(), 0.2f);
    EXPECT_LT(toggle.Progress(), 0.8f);
    // The knob is placed through its pivot, whose x equals the progress exactly.
    EXPECT_EQ(toggle._buttonCircle->Pivot().x, toggle.Progress());
    engine.RunSeconds(0.15);
    EXPECT_EQ(toggle.Progress(), 0);
    EXPECT_EQ(toggle.bg->GetColor(), toggle.closedColor);
}

TEST_F(InGamePanelTest, TapToSkipStopsTheBoardAndWinsAtOnce) {
    Play();
    auto& board = Service<HexTileBoardController>();
    // Stands in for a board that is still resolving. It would run for 60 s, far beyond the test,
    // so it can only have ended because the skip stopped it.
    RoutineHandle resolving = board.StartRoutine([]() -> Routine { co_await Seconds(60); }());
    int wins = 0;
    Manager().onGameWon.Add([&] { ++wins; });
    Manager().SetIsPlaying(false);  // the last claim cleared the running flag
    Ui().OpenTapToSkip();
    EXPECT_TRUE(Ui().IsTapToSkipOpen());
    Tap(*Ui().tapToSkipButton);
    // Exactly one win, raised within the tap itself, with no frame run in between.
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(resolving.IsRunning());
    EXPECT_FALSE(Ui().IsTapToSkipOpen());
}

}  // namespace
