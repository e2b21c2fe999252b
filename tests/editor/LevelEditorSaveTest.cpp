// Saving through the panel: the file name rule, the level checks, replacing a file, the
// round trip of a shipped level, and the play-test.
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "editor/EditorFixture.h"
#include "editor/ReadFile.h"
#include "engine/storage/SqlitePrefs.h"
#include "game/app/GameContainer.h"
#include "game/board/GridService.h"
#include "game/level/LevelValidation.h"

namespace {

using namespace editor;

using testing_support::ReadFile;

// The board of a record: its cells with their stacks, by column and row.
using Board = std::set<std::tuple<int, int, std::vector<int>>>;
// Makes two levels comparable whatever order their cells are stored in. The stacks are first
// indexed by column and row, then each cell of the board is paired with its stack; a board cell
// that has no entry gets an empty stack, because the map's operator[] creates one. The level's
// tileBases must be set, as it is dereferenced without a check.
Board BoardOf(const game::LevelData& level) {
    std::map<std::pair<int, int>, std::vector<int>> stacks;
    for (const auto& cell : *level.tileBases)
        stacks[{cell.cellIndex.x, cell.cellIndex.z}] = cell.tileColors;
    Board board;
    for (codebase::Vec3Int cell : game::BoardCells(level))
        board.emplace(cell.x, cell.z, stacks[{cell.x, cell.z}]);
    return board;
}

class LevelEditorSaveTest : public testing_support::EditorFixture {
protected:
    // Marks columns 10 to 13 of row 11 and stacks two tiles of colour 2 on column 11, enough for
    // the level checks to pass. AddTile is the mode left behind, so a later click on one of these
    // cells draws a tile.
    void DrawPlayableBoard() {
        ChooseMode(EditorDrawMode::TileBase);
        for (int x = 10; x < 14; ++x) ClickCell(x, 11);
        ChooseMode(EditorDrawMode::AddTile);
        Service<LevelEditorColorSelector>().SelectItem(2);
        ClickCell(11, 11);
        ClickCell(11, 11);
    }
    void PressSave() { Click(ScreenOf("Save")); }
    std::vector<std::filesystem::path> Files() {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
        return files;
    }
};

TEST_F(LevelEditorSaveTest, NamesThatAreNoPlainFileNameAreRefused) {
    StartEditor();
    DrawPlayableBoard();
    const std::string cases[] = {"../x",           "a/b", "", std::string(200, 'a'), "x.json",
                                 "name with space"};
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        // The text is set directly, so the save rule gets the name exactly as written here and not
        // as typing would deliver it. The board is playable, so only the name can be the cause of
        // a refusal.
        Save().saveNameInput->SetText(name);
        PressSave();
        EXPECT_EQ(Result().rfind("Not saved: ", 0), 0u) << Result();
    }
    EXPECT_TRUE(Files().empty());
    // "../x" would resolve to x.json one level above the save folder, where Files() does not look.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "x.json"));
    // A name of 64 characters is accepted while the 200 above are refused, so the limit lies
    // somewhere between the two.
    Save().saveNameInput->SetText(std::string(64, 'b'));
    PressSave();
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(64, 'b') + ".json"))) << Result();
}

TEST_F(LevelEditorSaveTest, ALevelThatFailsTheChecksIsNotWrittenAndSaysWhy) {
    StartEditor();
    TypeInto("NameInput", "broken");
    PressSave();
    EXPECT_EQ(Result(), "Not saved: no cell is marked yet");
    ChooseMode(EditorDrawMode::TileBase);
    // Four marked cells get past the first message, but none holds a tile, so the next check fails
    // and the result names its first error.
    for (int x = 10; x < 14; ++x) ClickCell(x, 11);
    PressSave();
    EXPECT_EQ(Result(),
              "Not saved: 1 error; first: tileBases: no stack the player can pick up, so no move "
              "can start");
    EXPECT_TRUE(Files().empty());
}

TEST_F(LevelEditorSaveTest, ASavedLevelReadsBackWithItsLimitsAndKeepsRowParity) {
    StartEditor();
    ChooseMode(EditorDrawMode::TileBase);
    // The columns used run from 6 to 9 and the rows from 9 to 13. Saving moves the board to the
    // origin by 6 columns and 8 rows, so (7,9) becomes (1,1) and (8,10) becomes (2,2). Moving by 9
    // rows would start at row 0 but turn odd rows into even ones, which changes which cells are
    // neighbours.
    ClickCell(7, 9);   // odd row: stays odd
    ClickCell(8, 10);  // its neighbour in the next row
    ClickCell(9, 13);
    ClickCell(6, 13);
    ChooseMode(EditorDrawMode::AddTile);
    Service<LevelEditorColorSelector>().SelectItem(1);
    ClickCell(8, 10);
    TypeInto("NameInput", "parity_1");
    TypeInto("TimeInput", "2.5");
    TypeInto("MoveInput", "30");
    PressSave();
    ASSERT_EQ(Result().rfind("Saved parity_1.json", 0), 0u) << Result();
    game::LevelFileCheck check = game::CheckLevelFile(folder / "parity_1.json");
    ASSERT_TRUE(check.level);
    EXPECT_FALSE(game::HasErrors(check.problems));
    EXPECT_EQ(check.level->moveCount, 30);
    EXPECT_FLOAT_EQ(check.level->time, 2.5f);
    EXPECT_TRUE(check.level->manuelTiles);
    // Columns 6 to 9 become 0 to 3, so the width is 4.
    EXPECT_FLOAT_EQ(check.level->sizeX, 4);
    EXPECT_EQ(check.level->sizeY, 6);  // rows 9 .. 13 moved by 8 to 1 .. 5; row 0 stays empty
    Board expected{{1, 1, {}}, {2, 2, {1}}, {3, 5, {}}, {0, 5, {}}};
    EXPECT_EQ(BoardOf(*check.level), expected);
}

TEST_F(LevelEditorSaveTest, AnotherFileIsReplacedOnlyOnASecondPress) {
    StartEditor();
    DrawPlayableBoard();
    // This file is written past the editor, so it is not the one being edited, and the first press
    // has to ask before replacing it.
    std::ofstream(folder / "taken.json") << "old";
    TypeInto("NameInput", "taken");
    PressSave();
    EXPECT_EQ(Result(), "Press save again to replace taken.json");
    // The first press must only ask; the old text is still on the disk until the second.
    EXPECT_EQ(ReadFile(folder / "taken.json"), "old");
    PressSave();
    EXPECT_EQ(Result().rfind("Saved taken.json", 0), 0u) << Result();
    EXPECT_NE(ReadFile(folder / "taken.json"), "old");
    // The drawing changes after the save, yet one press is enough now: the file has become the one
    // being edited, so there is no question to answer.
    ClickCell(12, 11);
    PressSave();
    EXPECT_EQ(Result().rfind("Saved taken.json", 0), 0u) << "the file being edited: " << Result();
}

TEST_F(LevelEditorSaveTest, AShippedLevelOpensAndSavesUnderANewNameAsTheSameBoard) {
    const std::filesystem::path shipped =
        std::filesystem::path(HIVESTACK_SOURCE_DIR) / "assets/levels/level_012.json";
    // The session is filled before the editor starts, and the editor then takes the drawing, the
    // name and the message from it. The order cannot be swapped.
    ASSERT_TRUE(LevelEditorSession::Open(shipped)) << LevelEditorSession::message;
    StartEditor();
    EXPECT_EQ(Save().saveNameInput->GetText(), "level_012");
    EXPECT_EQ(Result().rfind("opened level_012.json", 0), 0u) << Result();
    Save().saveNameInput->SetText("level_012_copy");
    PressSave();
    ASSERT_EQ(Result().rfind("Saved level_012_copy.json", 0), 0u) << Result();
    game::LevelFileCheck original = game::CheckLevelFile(shipped);
    game::LevelFileCheck copy = game::CheckLevelFile(folder / "level_012_copy.json");
    // Both levels are dereferenced below, so a file that did not read has to end the test here.
    ASSERT_TRUE(original.level && copy.level);
    EXPECT_EQ(BoardOf(*copy.level), BoardOf(*original.level));
    // The tasks are compared by content, not by pointer, since the two records come from separate
    // files.
    EXPECT_EQ(*copy.level->tasks, *original.level->tasks) << "what the editor does not draw stays";
    EXPECT_EQ(copy.level->seed, original.level->seed);
}

TEST_F(LevelEditorSaveTest, AFileThatDoesNotReadOrFitIsRefusedWithItsReason) {
    // With manuelTiles off, the record is described by its size alone, and 31 columns are one more
    // than the editor's 30. The second file breaks off before its last value, and the third is
    // never written.
    game::LevelData wide = NewLevelRecord();
    wide.manuelTiles = false;
    wide.sizeX = 31;
    wide.sizeY = 4;
    std::ofstream(folder / "wide.json") << wide.ToJson();
    std::ofstream(folder / "broken.json") << "{\"sizeX\": 3, \"sizeY\": ";
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {{"wide.json", "at most 30 x 30"},
                          {"broken.json", "broken.json: json"},
                          {"missing.json", "missing.json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(LevelEditorSession::Open(folder / c.file));
        EXPECT_NE(LevelEditorSession::message.find(c.reason), std::string::npos)
            << LevelEditorSession::message;
        // A refused file must leave the session as if nothing had been opened: no cells and no
        // file to save back to.
        EXPECT_TRUE(LevelEditorSession::drawing.cells.empty());
        EXPECT_FALSE(LevelEditorSession::openedFile);
    }
}

TEST_F(LevelEditorSaveTest, APlayTestPlaysTheDrawingOnItsOwnStoreAndReturnsToIt) {
    // The player's own store is a file; the play-test must leave it as it was.
    const std::filesystem::path playerStore = folder / "prefs.sqlite3";
    // The store goes into a file, so that its content can be read again after the play-tests. The
    // 7 is the value they must not change.
    engine::SetCurrentPrefs(std::make_unique<engine::SqlitePrefs>(playerStore));
    engine::CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", 7);
    StartEditor();
    DrawPlayableBoard();
    // Taken once, before the loop. The second round is compared with the same drawing, so a change
    // that built up over two play-tests would show.
    const EditorDrawing drawn = Save().CurrentDrawing();
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "back with Esc" : "back with the button");
        if (escape)
            Tap(engine::Key::F5);
        else
            Click(ScreenOf("Play"));
        // The scene change needs some frames before the game's container can be found; the same
        // goes for the way back.
        engine.RunFrames(3);
        auto* game = engine::CurrentScene().FindObjectOfType<game::GameContainer>();
        ASSERT_NE(game, nullptr) << "the game scene is playing";
        // The game has exactly the four cells that were marked.
        EXPECT_EQ(game->Resolve<game::GridService>()->TileBaseList().size(), 4u);
        // The game runs for a while, so that it has the chance to write to its store before the
        // test goes back.
        engine.RunFrames(60);
        if (escape)
            Tap(engine::Key::Escape);
        else
            Click(ScreenOf("PlayTestBack"));
        engine.RunFrames(2);
        ASSERT_NE(engine::CurrentScene().FindObjectOfType<LevelEditorContainer>(), nullptr);
        EXPECT_EQ(Save().CurrentDrawing().cells, drawn.cells) << "the drawing as it was";
    }
    // Opening the file afresh makes the check read what is on the disk, not what the earlier store
    // object may hold in memory.
    engine::SetCurrentPrefs(std::make_unique<engine::SqlitePrefs>(playerStore));
    EXPECT_EQ(engine::CurrentPrefs().GetInt("trackable-base-keyLevelItemPlayerInventory"), 7);
}

}  // namespace
