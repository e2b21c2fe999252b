/*
 * Drops stacks on one-row boards and checks how HexTileBoardController resolves them: which tiles
 * move, what is claimed, in what order announced stacks are examined and what runs as the action
 * ends. In a typical test PlayRow lays out the cells and the announced stack, Drop or DragStack
 * starts the action, FinishAction steps frames until it is over, and the board and event log are
 * compared with the expected ones. Stacks are written bottom first, so the last colour is the one
 * on top, and cell x can trade only with cells x - 1 and x + 1.
 */
#include "game/play/HexTileBoardController.h"

#include <gtest/gtest.h>

#include "game/app/GameManager.h"
#include "game/board/SpecialTile.h"
#include "game/goals/TaskService.h"
#include "game/level/ColorCodes.h"
#include "game/level/SaveLoadService.h"
#include "game/play/ComboService.h"
#include "tests/game/play/ActionFixture.h"

using namespace game;
using Log = std::vector<std::string>;

namespace {

class HexTileBoardControllerTest : public play_testing::ActionFixture {
protected:
    // Runs one case of a table on a scene of its own.
    template <class F>
    void OnFreshScene(F&& run) {
        // The log belongs to the fixture and outlasts a scene, so it is emptied before each case.
        // An ASSERT that fails inside run returns from that lambda alone, so the scene is still
        // unloaded and the next case starts with new services.
        log.clear();
        run();
        engine::SceneManager::Unload();
    }
};

TEST_F(HexTileBoardControllerTest, ADropNextToNothingStillSpawnsAndResolvesTheAnnouncedStack) {
    // The announced 2, 2 appears on cell 2 and takes the 2 of cell 3. Three tiles are below the
    // threshold of ten, so no claim is logged.
    PlayRow({{0, 0}, {1}, {}, {2}, {}}, /*announced=*/{2, 2}, /*x=*/2);
    Drop(0);
    EXPECT_TRUE(Controller().IsPlaying());
    ASSERT_TRUE(FinishAction());
    EXPECT_EQ(log, (Log{"started", "ended"}));
    EXPECT_EQ(Board(), (Stacks{{0, 0}, {1}, {2, 2, 2}, {}, {}}))
        << "the dropped stack keeps its tiles; the announced one collects its neighbour";
    EXPECT_FALSE(Cell(2).IsPreviewing());
}

TEST_F(HexTileBoardControllerTest, AStackDraggedOntoACellIsResolvedThere) {
    PlayRow({{0, 0}, {}, std::vector<int>(8, 0), {}});
    DragStack(Cell(0), Cell(1));
    ASSERT_TRUE(FinishAction());
    EXPECT_EQ(Drag().MoveCount(), 1);
    EXPECT_EQ(log, (Log{"started", "claim 0 x10", "claimed 0 x10 at 1", "ended"}));
    EXPECT_EQ(Board(), (Stacks{{}, {}, {}, {}}));
    EXPECT_TRUE(Input().IsInputsOn()) << "input is back on once the action has ended";
}

TEST_F(HexTileBoardControllerTest, AGroupOfTwoCollectsIntoTheDropAndIsClaimedFromTheThreshold) {
    struct Case {
        int neighbourRun;
        Stacks expected;
        Log expectedLog;
        const char* why;
    };
    // Five 0s on the drop and five beside it reach ten, while five and four stop at nine. The 1
    // bared by the claim stays alone because the other 1 is two cells away.
    const Case cases[] = {
        {5,
         {{1}, {}, {1}, {}},
         {"started", "claim 0 x10", "claimed 0 x10 at 0", "ended"},
         "ten on top are claimed"},
        {4, {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {1}, {}}, {"started", "ended"}, "nine stay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OnFreshScene([&] {
            PlayRow({{1, 0, 0, 0, 0, 0}, std::vector<int>(c.neighbourRun, 0), {1}, {}});
            Drop(0);
            ASSERT_TRUE(FinishAction());
            EXPECT_EQ(Board(), c.expected);
            EXPECT_EQ(log, c.expectedLog);
        });
    }
}

TEST_F(HexTileBoardControllerTest, RemoteTunablesThatWouldStallTheBoardFallBackToTheDefaults) {
    remote->ints["_claimThreshold"] = 0;
    remote->floats["_transferTileSpeed"] = 0;
    PlayRow({{1, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {1}, {}});
    Drop(0);
    // Five seconds allow 300 frames, so an action stalled by a zero speed fails here.
    ASSERT_TRUE(FinishAction(5)) << "transfers take their usual time";
    EXPECT_EQ(log, (Log{"started", "ended"})) << "nine tiles stay, as with a threshold of 10";
    EXPECT_FLOAT_EQ(HexTileBoardController::TransferTileSpeed(), 1.5f);
}

TEST_F(HexTileBoardControllerTest, WhatAClaimBaresIsCheckedBeforeTheAnnouncedStacks) {
    // The drop (cell 1) claims ten 0s and bares a 2, which takes the 2 of cell 0 at once; only
    // then does the announced 1 on cell 3 take the 1 of cell 4.
    PlayRow({{2}, {2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}, {1}, {}}, /*announced=*/{1}, /*x=*/3);
    // LogLeaving writes one entry per tile, and both watched cells hold a single tile, so the
    // order of the two entries is the order of the two transfers.
    LogLeaving(0);
    LogLeaving(4);
    Drop(1);
    ASSERT_TRUE(FinishAction());
    EXPECT_EQ(log,
              (Log{"started", "claim 0 x10", "claimed 0 x10 at 1", "left 0", "left 4", "ended"}));
    EXPECT_EQ(Board(), (Stacks{{}, {2, 2}, {}, {1, 1}, {}, {}}));
}

TEST_F(HexTileBoardControllerTest, ATransferThatBaresASpecialTileRevealsItAtOnce) {
    struct Case {
        int special;
        bool taskDisplay;
        Log expectedLog;
        bool activeAfter;
        const char* why;
    };
    // Where "claimed" stands relative to "ended" tells whether the action waited: a ball flying to
    // its display is still under way when the action ends.
    const Case cases[] = {
        {ButterflyColor,
         false,
         {"started", "claim -2 x1", "claimed -2 x1 at 1", "ended"},
         false,
         "a butterfly is done at once"},
        {ImmovableBallColor,
         false,
         {"started", "claim -3 x1", "claimed -3 x1 at 1", "ended"},
         true,
         "a ball with no task display leaves its cell and is done at once"},
        {ImmovableBallColor,
         true,
         {"started", "claim -3 x1", "ended", "claimed -3 x1 at 1"},
         false,
         "a ball flies to its display and is done when it arrives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OnFreshScene([&] {
            tasks = {{-1, 10000}};
            if (c.taskDisplay) tasks.push_back({ImmovableBallColor, 1});
            PlayRow({{0}, {c.special, 0}, {}});
            HexTile* special = Cell(1).BottomTile();
            TileArrow* arrow = dynamic_cast<SpecialTile*>(special)->Arrow();
            Drop(0);
            ASSERT_TRUE(FinishAction());
            engine.RunSeconds(1.5);  // the flight to the task icon, when there is one
            EXPECT_EQ(log, c.expectedLog);
            EXPECT_EQ(Board(), (Stacks{{0, 0}, {}, {}}));
            EXPECT_EQ(special->gameObject().ActiveSelf(), c.activeAfter);
            if (c.special == ImmovableBallColor) {
                EXPECT_EQ(arrow->transform().LocalScale(), engine::Vec3::Zero());
            }
        });
    }
}

TEST_F(HexTileBoardControllerTest, ABallWithoutATaskOfItsOwnLandsOnTheAnyColourTaskAndWins) {
    // A single tile of any colour wins. The two 0s fall short of ten, so the win must come from
    // the ball.
    tasks = {{-1, 1}};
    PlayRow({{ImmovableBallColor, 0}, {}, {0}});
    DragStack(Cell(2), Cell(1));  // the 0 on the ball moves over: the ball is the last "tile"
    ASSERT_TRUE(engine.RunUntil([&] { return Service<TaskService>().IsWin(); }, 5 * 60))
        << "the icon still shows "
        << Service<TaskService>().DisplayingRemainingColorDictionary().at(-1);
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary().at(-1), 0);
}

TEST_F(HexTileBoardControllerTest, ThreeAnnouncedStacksAreExaminedLargestKeyFirstByCompareAndSwap) {
    // Three previews a batch, on the three empty cells 1, 5 and 9. Each gets a single 0 that
    // takes the 0 on its left; the 1s on its right are its sort key.
    remote->texts["_extraSpawnPercents"] = "101:3";
    StartRow({{0}, {}, {1}, {2}, {0}, {}, {1}, {2}, {0}, {}, {1}});
    std::vector<HexTileBase*> announced = Manager().PreviewBases();
    ASSERT_EQ(announced.size(), 3u);
    // The cells on the right hold one 1 already, so adding 1, 1 and 4 gives the keys 2, 2 and 5.
    // Swapping whenever a later key is larger turns A, B, C into C, B, A, and the tie between B
    // and A then stays as it is. A stable sort would give C, A, B.
    const int extraKeys[] = {1, 1, 4};  // keys 2, 2, 5 in preview order A, B, C
    for (size_t i = 0; i < 3; ++i) {
        int x = X(announced[i]);
        announced[i]->CloseNextPreview();
        announced[i]->OpenNextPreview({0}, engine::Color::White());
        AddTiles(x + 1, std::vector<int>(extraKeys[i], 1));
        LogLeaving(x - 1);
    }
    Manager().AppendSpawnData({});
    // The 2 on cell 3 matches neither neighbour, so the drop starts the action without moving a
    // tile itself.
    Drop(3);
    ASSERT_TRUE(FinishAction());
    auto left = [&](size_t i) { return "left " + std::to_string(X(announced[i]) - 1); };
    EXPECT_EQ(log, (Log{"started", left(2), left(1), left(0), "ended"})) << "C, B, A";
}

TEST_F(HexTileBoardControllerTest, ADropDuringAnActionIsResolvedInsideIt) {
    PlayRow({{0}, {1}, {}, {}, {2}, {}});
    Drop(0);
    engine.RunFrames(3);
    // If the first action had already ended, the second drop would start another one and the log
    // would hold two starts.
    ASSERT_TRUE(Controller().IsPlaying());
    AddTiles(3, {2});
    Drop(3);
    ASSERT_TRUE(FinishAction());
    EXPECT_EQ(log, (Log{"started", "ended"}));
    // The second drop marked the running plan stale: the queued check restarts from its first
    // source (cell 4), which then collects into itself.
    EXPECT_EQ(Board(), (Stacks{{0}, {1}, {}, {}, {2, 2}, {}}));
}

TEST_F(HexTileBoardControllerTest, ADropQueuedAfterTheLastTransferDoesNotSteerTheNextAction) {
    PlayRow({{2}, {}, {}, {1}, {}, {1, 1}});
    Drop(0);
    engine.RunFrames(3);
    Drop(0);  // queued; its check finds no group, so no transfer clears the stale-plan flag
    ASSERT_TRUE(FinishAction());
    // The two 1s land beside the 1 on cell 3. With the flag still set, the check would start from
    // cell 3 and gather the tiles there instead.
    DragStack(Cell(5), Cell(4));
    engine.RunFrame();
    ASSERT_TRUE(FinishAction());
    EXPECT_EQ(Board(), (Stacks{{2}, {}, {}, {}, {1, 1, 1}, {}})) << "the drop collects into itself";
}

TEST_F(HexTileBoardControllerTest, WithNothingLeftToPickUpTheLastAnnouncedStacksComeAgain) {
    struct Case {
        Stacks board;
        std::vector<int> announced;
        int x;
        Stacks expected;
        const char* why;
    };
    // In the first case the claim leaves the one ball spawned on cell 3, and the repeated
    // announcement puts another on it. In the second the announced 0 joins the group, 4 + 5 + 1 =
    // 10, and is claimed with it before it comes again.
    const Case cases[] = {
        {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}, {}},
         {ImmovableBallColor},
         3,
         {{}, {}, {}, {ImmovableBallColor, ImmovableBallColor}},
         "only a ball is left"},
        {{{0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}}, {0}, 2, {{}, {}, {0}}, "the board is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OnFreshScene([&] {
            PlayRow(c.board, c.announced, c.x);
            Stacks atEnd;
            Controller().OnPlayerActionEnded.Add([&] { atEnd = Board(); });
            Drop(0);
            ASSERT_TRUE(FinishAction());
            EXPECT_EQ(log, (Log{"started", "claim 0 x10", "claimed 0 x10 at 0", "ended"}));
            EXPECT_EQ(atEnd, c.expected);
        });
    }
}

TEST_F(HexTileBoardControllerTest, TheEndOfAnActionRunsPreviewsComboBoardFullAndSaveInThatOrder) {
    // After the action cell 2 is empty and gets the next preview. With no other free cell the
    // board-full test that follows fails the level, and the save after it keeps nothing.
    struct Case {
        Stacks board;
        Log expectedLog;
        bool saved;
        const char* why;
    };
    // The announced 1 fills cell 3 and the queued preview takes cell 2. Four cells are then all in
    // use, while a fifth leaves room.
    const Case cases[] = {
        {{{0}, {2}, {}, {}},
         {"started", "fail: previewing yes, counting no", "ended"},
         false,
         "the preview reserved the last free cell"},
        {{{0}, {2}, {}, {}, {}}, {"started", "ended"}, true, "cell 4 is still free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        OnFreshScene([&] {
            // A save left by the case before would pass for a new one.
            engine::CurrentPrefs().DeleteKey(SaveLoadService::SaveHash);
            PlayRow(c.board, /*announced=*/{1}, /*x=*/3, {{{2, 0, 0}, {0}}});
            // The handler reads both states at the moment of failing: a preview already open and a
            // combo no longer counting show that those steps ran first.
            Service<GameManager>().onGameFail.Add([this] {
                log.push_back(std::string("fail: previewing ") +
                              (Cell(2).IsPreviewing() ? "yes" : "no") + ", counting " +
                              (Service<ComboService>().IsCounting() ? "yes" : "no"));
            });
            Drop(0);
            ASSERT_TRUE(FinishAction());
            EXPECT_EQ(log, c.expectedLog) << "the test's own handler comes after every service's";
            EXPECT_EQ(engine::CurrentPrefs().HasKey(SaveLoadService::SaveHash), c.saved);
        });
    }
}

TEST_F(HexTileBoardControllerTest, StoppingEveryRoutineMidActionEndsItSilently) {
    PlayRow({{1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}});
    Drop(0);
    // Six tiles and five arriving make 11, counted on the target once the transfer starts. Ten 0s
    // then lie on top, enough for a claim, but the routine that would make it is stopped.
    ASSERT_TRUE(engine.RunUntil([this] { return Stack(0).size() == 11; }, 120))
        << "the transfer has started";
    Controller().StopAllRoutines();
    engine.RunSeconds(3);
    EXPECT_EQ(log, (Log{"started"}));
    EXPECT_TRUE(Controller().IsPlaying()) << "a skipped action is never ended";
    EXPECT_FALSE(Input().IsInputsOn());
    EXPECT_EQ(Stack(0).size(), 11u) << "the tiles in flight land; nothing is claimed";
}

}  // namespace
