#include "game/spawn/HexTileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/BoardJson.h"
#include "game/board/GridService.h"
#include "game/board/HexTileBase.h"
#include "game/level/LevelService.h"
#include "game/level/PlayerInventory.h"
#include "game/play/HexTileDragController.h"
#include "support/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// A level of `cells` listed cells in one row, with stacks on the first `filled` of them.
LevelData RowLevel(int cells, int filled) {
    LevelData level;
    level.sizeX = static_cast<float>(cells);
    level.sizeY = 1;
    level.manuelTiles = true;
    level.customSeed = true;
    level.seed = 77;
    level.tasks->push_back({-1, 100});
    for (int x = 0; x < cells; ++x)
        level.tileBases->push_back(HexTileBaseData({x, 0, 0}, x < filled ? std::vector<int>{0, 1}
                                                                        : std::vector<int>{}));
    return level;
}

class HexTileManagerTest : public testing_support::GameFixture {
protected:
    // Starts `level` as the player's next level, at level counter `levelIndex`.
    void Play(const LevelData& level, int levelIndex) {
        LevelService::PendingLevel = level;
        engine::CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", levelIndex);
        StartGame();
    }
    HexTileManager& Manager() { return Service<HexTileManager>(); }
    std::vector<HexTileBase*> Previewing() {
        std::vector<HexTileBase*> cells;
        for (HexTileBase* c : Service<GridService>().TileBaseList())
            if (c->IsPreviewing()) cells.push_back(c);
        return cells;
    }
    void CloseAll() {
        for (HexTileBase* c : Previewing()) c->CloseNextPreview();
    }
};

TEST_F(HexTileManagerTest, TheFirstTwoLevelsOpenOnePreviewPerBatchAndKeepTheCounterAtZero) {
    for (int levelIndex : {0, 1}) {
        SCOPED_TRACE(levelIndex);
        Play(RowLevel(7, 1), levelIndex);
        for (int batch = 0; batch < 3; ++batch) {
            EXPECT_EQ(Previewing().size(), 1u);
            EXPECT_EQ(Manager().SpawnCount(), 0);
            CloseAll();
            Manager().HandleNewPreviews();
        }
    }
}

TEST_F(HexTileManagerTest, AnEmptyBoardFromLevelThreeOnOpensMorePreviews) {
    Play(RowLevel(7, 1), 2);  // 6 of 7 cells empty: 85.7 %, fullness 15, so 3 previews
    EXPECT_EQ(Previewing().size(), 3u);
    EXPECT_EQ(Manager().SpawnCount(), 2) << "every preview but the one completing the count";
    EXPECT_EQ(Manager().PreviewBases().size(), 3u);
}

TEST_F(HexTileManagerTest, ABatchWithFewerEmptyCellsThanItsCountOpensWhatItCan) {
    Play(RowLevel(3, 1), 2);  // 66.7 % empty: fullness 34, 2 previews, and 2 empty cells
    EXPECT_EQ(Previewing().size(), 2u);
    EXPECT_EQ(Manager().SpawnCount(), 1);
}

TEST_F(HexTileManagerTest, ADueButterflySitsAtTheBottomOfItsPreview) {
    LevelData level = RowLevel(7, 1);
    level.butterflyFrequency = 1;
    level.tasks->push_back({-2, 1});
    Play(level, 0);
    auto previews = Previewing();
    ASSERT_EQ(previews.size(), 1u);
    const auto& colors = previews[0]->PreviewColors();
    EXPECT_EQ(colors.front(), -2);
    EXPECT_TRUE(std::is_sorted(colors.begin(), colors.end()));
}

TEST_F(HexTileManagerTest, AnAdditionalColourJoinsThePreviewsOnceEnoughMovesWereMade) {
    LevelData level = RowLevel(7, 0);
    level.tileBases->clear();
    for (int x = 0; x < 7; ++x) level.tileBases->push_back(HexTileBaseData({x, 0, 0}, {}));
    level.useCustomColors = true;
    *level.colorList = {0};
    level.additionalColorList->push_back({1, 5});
    Play(level, 0);
    auto seenColors = [&](int batches) {
        std::vector<int> seen;
        for (int i = 0; i < batches; ++i) {
            CloseAll();
            Manager().HandleNewPreviews();
            for (HexTileBase* c : Previewing())
                seen.insert(seen.end(), c->PreviewColors().begin(), c->PreviewColors().end());
        }
        return seen;
    };
    auto before = seenColors(10);
    EXPECT_EQ(std::count(before.begin(), before.end(), 1), 0);
    Service<HexTileDragController>().SetMoveCount(5);
    auto after = seenColors(10);
    EXPECT_GT(std::count(after.begin(), after.end(), 1), 0);
}

TEST_F(HexTileManagerTest, ScriptedPreviewsComeFirstAndAnEmptyOneStopsEveryBatch) {
    Play(RowLevel(7, 1), 0);
    CloseAll();
    Manager().AppendSpawnData(HexTileBaseData({9, 0, 9}, {1}));  // no such cell: skipped
    Manager().HandleNewPreviews();
    EXPECT_TRUE(Previewing().empty());
    Manager().AppendSpawnData(HexTileBaseData({4, 0, 0}, {2, 2, 3}));
    Manager().AppendSpawnData(HexTileBaseData({}, {}));
    Manager().HandleNewPreviews();
    ASSERT_EQ(Previewing().size(), 1u);
    EXPECT_EQ(Previewing()[0]->PreviewColors(), (std::vector<int>{2, 2, 3}));
    for (int i = 0; i < 3; ++i) {
        CloseAll();
        Manager().HandleNewPreviews();
        EXPECT_TRUE(Previewing().empty());
    }
}

// Two first batches on seed 77, worked out by hand from the generator and the draw order. The
// level generator's samples are .953 .411 .590 .993 .970 .849 ..., and so are those of every
// fresh Dice(77): the tile-count dice (weights 2, 3, 4, 4 of 13) and the weighted pool's rolls.
TEST_F(HexTileManagerTest, AFirstBatchDrawsItsCellsCountsSourcesAndColoursInOrder) {
    struct Preview {
        int x;
        std::vector<int> colors;
    };
    struct Case {
        const char* why;
        int cells, levelIndex;
        bool butterflyDue;
        std::vector<Preview> expected;  // in opening order
        int spawnCount;
    };
    const Case cases[] = {
        // 6 of 7 cells empty: 3 previews, tile dice 50:50. The shuffle (6 samples) walks
        // 0 1 4 3 5 2 6. Cell 1: count 5 (.953), tile dice of seed 77 says neighbours (95.3),
        // five draws from cell 0's top run of 1. Cell 4: count 4 (.411), seed 78 says pool
        // (47.5), picks 2 3 1, rolls 1 3 3 1. Cell 3: count 4 (.590), seed 79 says neighbours
        // (99.8) but both are empty, so the pool: picks 4 0 1, the same rolls give 1 0 0 1.
        {"three previews at once from level 3 on",
         7,
         2,
         false,
         {{1, {1, 1, 1, 1, 1}}, {4, {1, 1, 3, 3}}, {3, {0, 0, 1, 1}}},
         2},
        // The shuffle of 3 walks 1 0 2; cell 1 as above, and the butterfly goes under it.
        {"a butterfly due on the first preview", 3, 0, true, {{1, {-2, 1, 1, 1, 1, 1}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LevelData level = RowLevel(c.cells, 1);
        level.useCustomColors = true;
        *level.colorList = {0, 1, 2, 3, 4};
        if (c.butterflyDue) {
            level.butterflyFrequency = 1;
            level.tasks->push_back({-2, 1});
        }
        Play(level, c.levelIndex);
        const std::vector<HexTileBase*>& opened = Manager().PreviewBases();
        ASSERT_EQ(opened.size(), c.expected.size());
        for (size_t i = 0; i < opened.size(); ++i) {
            EXPECT_EQ(opened[i]->Cell()->Index().x, c.expected[i].x) << "preview " << i;
            EXPECT_EQ(opened[i]->PreviewColors(), c.expected[i].colors) << "preview " << i;
        }
        EXPECT_EQ(Manager().SpawnCount(), c.spawnCount);
        SceneManager::Unload();
    }
}

TEST_F(HexTileManagerTest, TheSameLevelAndSeedGiveTheSamePreviewsInTwoRuns) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Play(RowLevel(9, 3), 4);
        for (int batch = 0; batch < 4; ++batch) {
            CloseAll();
            Manager().HandleNewPreviews();
        }
        std::string board = BoardCellsJson(Service<GridService>()).dump();
        if (run == 0)
            first = board;
        else
            EXPECT_EQ(board, first);
        SceneManager::Unload();
    }
}

}  // namespace
