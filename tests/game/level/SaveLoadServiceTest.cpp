// The mid-level save across runs of the game: what a player who leaves in the middle of a level
// finds at the next start, and every way of leaving that must not keep the level.
#include "game/level/SaveLoadService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/MemoryPrefs.h"
#include "game/level/SaveTestSupport.h"

using namespace engine;
using namespace game;
using testing_support::FiveByFiveLevel;
using testing_support::Stacks;

namespace {

// Plays levels through the fixture's Act, then closes, reloads or unloads the scene and checks
// both the preference store and what the next StartGame shows. The store outlives the scene, so
// Quit followed by StartGame stands for two runs of the application. Together the tests fix when a
// save exists: from the first completed action, past level counter 0, until the level ends or is
// reloaded. PlayCoded hands over a level built here; PlayShipped is used where the expected stacks
// are worked out again with ShippedStacks.
class SaveLoadServiceTest : public testing_support::SaveFixture {};

TEST_F(SaveLoadServiceTest, AQuitAfterThreeActionsComesBackAsTheSameBoardTasksAndMoves) {
    PlayCoded(FiveByFiveLevel(), 3);
    Act({{1, 10}});
    Act({{2, 12}});
    Act({{0, 15}});
    const Stacks board = BoardStacks();
    // No colour has a task of its own here, so each claim counts toward AnyColor: 100 - 10 - 12 -
    // 15 = 63.
    ASSERT_EQ(Service<TaskService>().RemainingColorDictionary().at(AnyColor), 63);
    Quit();

    // Twice: a restored level closed again before any action keeps the save as it was.
    for (const char* start : {"the next start", "a start after quitting the restored level"}) {
        SCOPED_TRACE(start);
        StartGame();
        EXPECT_EQ(BoardStacks(), board);
        // The restored task has what was left, 63, as its target instead of the original 100, and
        // the remaining count starts from that same number.
        EXPECT_EQ(Service<TaskService>().Tasks(), (std::vector<LevelTaskData>{{AnyColor, 63}}));
        EXPECT_EQ(Service<TaskService>().RemainingColorDictionary().at(AnyColor), 63);
        EXPECT_EQ(MoveCount(), 3);
        EXPECT_EQ(CurrentLevel().Index, 3);
        EXPECT_EQ(Service<GridService>().TileBaseList().size(), 25u) << "empty cells are kept";
        EXPECT_EQ(CurrentLevel().Seed(), 11);
        Quit();
    }
}

TEST_F(SaveLoadServiceTest, TheRecordKeepsTheLevelsSettingsAndTheTasksInTheirOrder) {
    LevelData level = FiveByFiveLevel();
    level.sizeX = 4.5f;
    level.tasks->insert(level.tasks->begin(), LevelTaskData(2, 30));  // shown before any colour
    level.useCustomColors = true;
    *level.colorList = {0, 2, 3};
    level.additionalColorList->push_back({1, 4});
    level.butterflyFrequency = 7;
    PlayCoded(level, 3);
    Act({{2, 12}, {4, 5}});

    const LevelData& saved = Service<SaveLoadService>().SaveData();
    EXPECT_EQ(saved.sizeX, 4.5f);
    EXPECT_EQ(saved.sizeY, 5);
    EXPECT_TRUE(saved.customSeed);
    EXPECT_EQ(saved.seed, 11);
    EXPECT_FALSE(saved.autoTask);
    EXPECT_TRUE(saved.manuelTiles);
    // A claim goes to the colour's own task if there is one and is not counted toward AnyColor as
    // well: colour 2 leaves 30 - 12 = 18, and only the 5 of colour 4 lower the other task, 100 - 5
    // = 95.
    EXPECT_EQ(*saved.tasks, (std::vector<LevelTaskData>{{2, 18}, {AnyColor, 95}}));
    EXPECT_TRUE(saved.useCustomColors);
    EXPECT_EQ(*saved.colorList, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(*saved.additionalColorList, (std::vector<LevelAdditionalColorData>{{1, 4}}));
    EXPECT_EQ(saved.butterflyFrequency, 7);
    EXPECT_EQ(StacksOf(*saved.tileBases), BoardStacks());
    // StacksOf leaves out empty cells, so the comparison above cannot notice a missing one; the
    // cell count does.
    EXPECT_EQ(saved.tileBases->size(), Service<GridService>().TileBaseList().size());
}

TEST_F(SaveLoadServiceTest, AnAutomaticTaskLevelIsRestoredWithItsTasksStated) {
    LevelData level = FiveByFiveLevel();
    level.autoTask = true;
    level.tasks->clear();
    level.manuelTiles = true;
    level.tileBases->push_back(HexTileBaseData({3, 0, 0}, {ButterflyColor, 0}));
    // No stack stands in row z = 2, so these five empty cells give Act a place to drop one.
    for (int x = 0; x < 5; ++x) level.tileBases->push_back(HexTileBaseData({x, 0, 2}, {}));
    PlayCoded(level, 3);
    Act({{0, 20}});
    Quit();
    StartGame();
    EXPECT_FALSE(CurrentLevel().AutoTask());
    // The record states the tasks the level had worked out, so the automatic setting is off after
    // the restore. The claim of 20 leaves 80 of any colour; the butterfly and the ball, one of
    // each on the board, are still to be claimed.
    EXPECT_EQ(
        Service<TaskService>().Tasks(),
        (std::vector<LevelTaskData>{{AnyColor, 80}, {ButterflyColor, 1}, {ImmovableBallColor, 1}}))
        << "in the order the level showed them";
}

TEST_F(SaveLoadServiceTest, AQuitBeforeTheFirstActionWritesNothing) {
    PlayShipped(3);
    const Stacks own = ShippedStacks(3);
    EXPECT_EQ(BoardStacks(), own);
    // A focus loss writes a level that is kept, as a quit does, so both are tried before there is
    // an action to keep.
    Application::OnFocusChanged.Raise(false);
    Quit();
    EXPECT_FALSE(AnythingStored());
    StartGame();
    EXPECT_EQ(BoardStacks(), own);
    EXPECT_EQ(MoveCount(), 0);
}

TEST_F(SaveLoadServiceTest, NothingIsEverWrittenOnTheFirstLevel) {
    struct Case {
        const char* why;
        bool tutorialLevel;
    };
    const Case cases[] = {{"the tutorial level, played ahead of the first level", true},
                          {"the first real level: the level counter is still 0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.tutorialLevel)
            PlayCoded(FiveByFiveLevel(), 0);
        else
            PlayShipped(0);
        // At level counter 3 a single completed action is enough to store a save; here two must
        // leave the store empty.
        Act();
        Act();
        EXPECT_FALSE(AnythingStored()) << "after an action";
        Application::OnFocusChanged.Raise(false);
        Quit();
        EXPECT_FALSE(AnythingStored()) << "after the quit";
    }
}

TEST_F(SaveLoadServiceTest, AWonOrLostLevelDropsItsSaveAtOnce) {
    struct Case {
        const char* why;
        // Holds a pointer to a member function; std::function calls it on the manager passed in.
        std::function<void(GameManager&)> end;
        int nextLevelIndex;
    };
    const Case cases[] = {{"won: the next start plays the next level", &GameManager::Win, 4},
                          {"lost: the next start plays the level afresh", &GameManager::Fail, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PlayShipped(3);
        Act();
        ASSERT_TRUE(AnythingStored());
        c.end(Service<GameManager>());
        EXPECT_FALSE(AnythingStored()) << "deleted when the level ends";
        // An action's end, a focus loss and a quit each write a level in progress, so all three
        // are raised after the end to show that none of them brings the deleted save back.
        Service<HexTileBoardController>().OnPlayerActionEnded.Raise();
        Application::OnFocusChanged.Raise(false);
        Quit();  // from the win or fail panel
        EXPECT_FALSE(AnythingStored()) << "nothing more is saved";
        StartGame();
        EXPECT_EQ(CurrentLevel().Index, c.nextLevelIndex);
        EXPECT_EQ(BoardStacks(), ShippedStacks(c.nextLevelIndex));
        EXPECT_EQ(MoveCount(), 0);
        Quit();
    }
}

TEST_F(SaveLoadServiceTest, ARetryDeletesTheSaveAndRestartsTheLevelFromItsOwnRecord) {
    PlayShipped(3);
    Act();
    Act();
    ASSERT_TRUE(AnythingStored());
    const int loads = SceneManager::LoadCount();
    Reload();
    // Exactly one more load: the retry must not load the scene a second time on its way to the
    // fresh level.
    ASSERT_EQ(SceneManager::LoadCount(), loads + 1);
    EXPECT_FALSE(AnythingStored());
    EXPECT_EQ(BoardStacks(), ShippedStacks(3));
    EXPECT_EQ(MoveCount(), 0);
    Quit();
    EXPECT_FALSE(AnythingStored()) << "the retried level had no action yet";
}

TEST_F(SaveLoadServiceTest, AQuitInTheMiddleOfAnActionKeepsTheLastCompletedOne) {
    PlayCoded(FiveByFiveLevel(), 3);
    Act({{1, 10}});
    const Stacks afterFirst = BoardStacks();
    // A second drop lands, and the application closes before its action ends.
    Service<HexTileDragController>().SetMoveCount(2);
    Service<TaskService>().OnClaim(2, 12);
    // The live state is now 2 moves and 100 - 10 - 12 = 78 tiles left, but OnPlayerActionEnded was
    // not raised for the second drop. The quit must therefore write the record of the first
    // action, with 1 move and 90 left.
    Quit();
    EXPECT_EQ(CurrentPrefs().GetInt(SaveLoadService::SaveMoveCountHash), 1);
    StartGame();
    EXPECT_EQ(BoardStacks(), afterFirst);
    EXPECT_EQ(MoveCount(), 1);
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary().at(AnyColor), 90);
}

TEST_F(SaveLoadServiceTest, FocusLossAndAComingQuitWriteTheLevelOnlyWhileItIsKept) {
    PlayCoded(FiveByFiveLevel(), 3);
    const std::string key = SaveLoadService::SaveHash;
    auto stored = [&] { return CurrentPrefs().GetString(key); };
    Act();
    const std::string afterAction = stored();
    ASSERT_FALSE(afterAction.empty());

    struct Step {
        const char* why;
        std::function<void()> raise;
        bool writes;
    };
    const Step steps[] = {{"focus lost", [] { Application::OnFocusChanged.Raise(false); }, true},
                          {"back in front", [] { Application::OnFocusChanged.Raise(true); }, false},
                          {"a quit on its way", [] { Application::OnWillQuit.Raise(); }, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        CurrentPrefs().DeleteKey(key);  // so that only this step can have written it
        step.raise();
        // Nothing was played since the action, so a write must give back exactly the same text.
        // Coming back to the front must leave the deleted key missing.
        EXPECT_EQ(stored(), step.writes ? afterAction : "");
    }
    Reload();
    Application::OnFocusChanged.Raise(false);
    Application::OnWillQuit.Raise();
    EXPECT_FALSE(AnythingStored()) << "a reload deleted the save";
    SceneManager::Unload();
    Application::OnFocusChanged.Raise(false);  // the scene's services are gone
    Application::OnWillQuit.Raise();
    EXPECT_FALSE(AnythingStored());
}

}  // namespace
