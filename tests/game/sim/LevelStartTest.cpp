/*
 * Checks that starting a level by number gives the same level a player would meet there, and that
 * marking the announcements as seen keeps them from pausing it. The tests start a level and read
 * the game's services. Both the stored preferences and the loaded scene carry over between starts,
 * so the second test replaces them before it starts again.
 */
#include "game/sim/LevelStart.h"

#include <gtest/gtest.h>

#include "game/app/GameManager.h"
#include "game/spawn/HexTileManager.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class LevelStartTest : public testing_support::GameFixture {
protected:
    GameManager& Manager() { return Service<GameManager>(); }
};

TEST_F(LevelStartTest, ANumberedLevelIsTheOneItsCounterMeetsAndMayTakeAnotherSeed) {
    struct Case {
        LevelChoice choice;
        int levelIndex, seed;
        const char* why;
    };
    const Case cases[] = {
        {{3, std::nullopt, std::nullopt}, 2, 1303, "the counter is the number less one"},
        {{3, std::nullopt, 42}, 2, 42, "the same level on another seed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StartLevel(c.choice);
        EXPECT_EQ(Manager().LevelIndex(), c.levelIndex);
        EXPECT_EQ(Service<HexTileManager>().Seed(), c.seed);
        EXPECT_TRUE(Manager().IsPlaying());
    }
    // Read after the run with seed 42: the record still has its own seed, so the override belongs
    // to that start alone.
    LevelData record = RegularLevelRecord(3);
    EXPECT_EQ(record.seed, 1303);
    EXPECT_EQ(record.tasks->size(), 2u);
}

TEST_F(LevelStartTest, NoAnnouncementPausesALevelOnceItIsMarkedSeen) {
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    StartLevel({6, std::nullopt, std::nullopt});
    engine.RunFrames(60);
    EXPECT_TRUE(Manager().IsPaused()) << "a new player is shown the crush booster's unlock";

    engine::SceneManager::Unload();
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    // The marks go into the current preferences, so this has to come after they are replaced and
    // before the level starts.
    MarkAnnouncementsSeen();
    StartLevel({6, std::nullopt, std::nullopt});
    engine.RunFrames(60);
    EXPECT_FALSE(Manager().IsPaused());
}

}  // namespace
