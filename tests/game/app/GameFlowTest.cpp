/*
 * Plays short runs of the game scene and checks what the game manager does on pause, win, fail,
 * the first drag and a scene reload. The results are seen from three sides: callbacks hung on the
 * manager, counters in the player inventory, and analytics events recorded by the fixture's sink.
 * Each test calls StartGame first, because the services it then looks up belong to the started
 * scene. Events that are sent late need engine time to pass before they can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/GameManager.h"
#include "game/level/PlayerInventory.h"
#include "game/play/HexTileDragController.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

class GameFlowTest : public testing_support::GameFixture {
protected:
    GameManager& Manager() { return Service<GameManager>(); }
    std::vector<AnalyticsEvent> Events() const { return analytics->Events(); }
};

TEST_F(GameFlowTest, OverlappingPausesRaiseOnePauseAndOneResume) {
    StartGame();
    std::vector<std::string> log;
    Manager().onPause.Add([&] { log.push_back("pause"); });
    Manager().onResume.Add([&] { log.push_back("resume"); });
    Manager().Pause();
    Manager().Pause();
    Manager().Resume();
    // Two pauses opened two requests, so the first Resume only brings the count from 2 to 1 and
    // the game stays paused.
    EXPECT_TRUE(Manager().IsPaused());
    Manager().Resume();
    EXPECT_FALSE(Manager().IsPaused());
    Manager().Resume();  // no open request: onResume again, the count stays at 0
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "resume"}));
    EXPECT_EQ(Manager().PauseRequestCount(), 0);
}

TEST_F(GameFlowTest, ARegularWinStoresTheNextLevelBeforeItsHandlersRunAndOnlyOnce) {
    StartGame();
    int seenByHandler = -1;
    Manager().onGameWon.Add([&] { seenByHandler = Manager().LevelIndex(); });
    Manager().Win();
    Manager().Win();  // a second win of the level is ignored
    // The counter starts at 0, so reading 1 inside the handler shows that it was raised before
    // onGameWon ran.
    EXPECT_EQ(seenByHandler, 1);
    EXPECT_EQ(Service<PlayerInventory>().GetAmount<LevelItem>(), 1);
    EXPECT_TRUE(Manager().IsPaused());
    EXPECT_FALSE(Manager().IsPlaying());
    engine.RunSeconds(0.6);  // the level-end event waits _eventDelayTime in real time
    EXPECT_EQ(Events(), (std::vector<AnalyticsEvent>{{AnalyticsEvent::Kind::LevelCompleted, "", 1, {}}}));
}

TEST_F(GameFlowTest, ABossWinKeepsTheCounterAndMarksTheBoss) {
    StartGame();
    Service<PlayerInventory>().SetAmount<LevelItem>(9);
    Manager().CurrentLevel()->IsBossLevel = true;
    Manager().CurrentLevel()->Index = 0;
    Manager().Win();
    EXPECT_EQ(Service<PlayerInventory>().GetAmount<LevelItem>(), 9);
    EXPECT_EQ(Service<PlayerInventory>().GetAmount<LastBossLevelItem>(), 9);
    // No engine time has passed since Win, so the boss event must be sent at once, unlike the
    // regular level end. The assert also keeps the next line from indexing an empty list.
    ASSERT_EQ(Events().size(), 1u);
    // The number in the name is the level's Index plus one: Index 0 gives 1, whatever the stored
    // counter of 9 says.
    EXPECT_EQ(Events()[0].name, "boss_level_1_completed");
}

TEST_F(GameFlowTest, AFailIsReportedOnceAndAContinueReturnsToPlay) {
    StartGame();
    Manager().SetFailType(FailTypes::OutOfSpace);
    Manager().Fail();
    Manager().Fail();
    EXPECT_EQ(Events(), (std::vector<AnalyticsEvent>{{AnalyticsEvent::Kind::LevelFailed, "", 1, {}}}));
    Manager().ReturnToGame();
    EXPECT_TRUE(Manager().IsPlaying());
    EXPECT_FALSE(Manager().IsPaused());
}

TEST_F(GameFlowTest, TheLevelStartIsReportedAtTheFirstDragAndNeverForABoss) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        StartGame();
        analytics->Clear();
        Manager().CurrentLevel()->IsBossLevel = boss;
        int firstActions = 0;
        Manager().OnFirstAction.Add([&] { ++firstActions; });
        // Looked up again in each round, after StartGame, so that the drag is raised on the
        // controller of the current scene.
        auto& drag = Service<HexTileDragController>();
        engine.RunSeconds(1.0);
        EXPECT_TRUE(Events().empty()) << "nothing at the level's start";
        // A boss level still raises OnFirstAction on the first of the two drags; only the
        // analytics event is held back.
        drag.OnDragStart.Raise();
        drag.OnDragStart.Raise();
        engine.RunSeconds(0.6);
        EXPECT_EQ(firstActions, 1);
        EXPECT_EQ(Events().size(), boss ? 0u : 1u);
    }
}

TEST_F(GameFlowTest, ReloadHandlersOfTheOldSceneAreDropped) {
    StartGame();
    int oldHandlerRuns = 0;
    // OnReload belongs to the class, not to one manager object, so a handler would outlive its
    // scene unless it is cleared. The first reload still runs it; the second finds it gone.
    BaseGameManager::OnReload.Add([&] { ++oldHandlerRuns; });
    BaseGameManager::ReloadScene();
    engine.RunFrames(2);
    EXPECT_EQ(oldHandlerRuns, 1);
    BaseGameManager::ReloadScene();
    engine.RunFrames(2);
    EXPECT_EQ(oldHandlerRuns, 1) << "the new game manager cleared it";
}

}  // namespace
