/*
 * Tests the level checks by taking one good level, changing it and looking at the problems that
 * ValidateLevel returns. Three tables sort the changes into errors, accepted oddities and
 * warnings; the severity matters because a level with errors is rejected and one with warnings is
 * not. The remaining tests cover the cells of a board, the printed form of a problem and the
 * reading of a folder, where parsing and checking come together. The tables count on GoodLevel
 * having two tasks and two stacks, so changing it shifts the indices they expect.
 */
#include "game/level/LevelValidation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/app/GameContent.h"

using namespace game;

namespace {

// A small level with nothing wrong: a 4.5 x 5 board, a butterfly under two tiles, a colour that
// joins after five moves. Each case below changes one thing.
LevelData GoodLevel() {
    // Tiles are listed from the bottom up, so the -2 that comes first lies under the two tiles of
    // colour 0. The width of 4.5 gives even rows the columns 0 to 4 and odd rows the columns 0 to
    // 3; both stacks stand in row 1.
    return LevelData::FromJson(R"({"sizeX": 4.5, "sizeY": 5, "customSeed": true, "seed": 1,
        "tasks": [{"colorIndex": 0, "targetCount": 10}, {"colorIndex": -2, "targetCount": 1}],
        "tileBases": [{"cellIndex": {"x": 1, "y": 0, "z": 1}, "tileColors": [-2, 0, 0]},
                      {"cellIndex": {"x": 2, "y": 0, "z": 1}, "tileColors": [1, 0]}],
        "useCustomColors": true, "colorList": [0, 1],
        "additionalColorList": [{"colorIndex": 2, "openMoveCount": 5}]})");
}

using Change = std::function<void(LevelData&)>;

// A board `columns` wide and `rows` high with `stacks` stacks of `height` tiles of colour 0,
// two cells left free.
void FillBoard(LevelData& d, int columns, int rows, int stacks, int height) {
    // Stacks are laid row by row: with 64 columns, stack 64 goes to cell (0, 0, 1). The tasks stay
    // as they were, so the butterfly task of GoodLevel has lost its butterfly and a caller that
    // wants no problem has to replace the tasks.
    d.sizeX = static_cast<float>(columns);
    d.sizeY = rows;
    d.tileBases->clear();
    for (int i = 0; i < stacks; ++i)
        d.tileBases->push_back(
            {{i % columns, 0, i / columns}, std::vector<int>(static_cast<size_t>(height), 0)});
}

// Does not check i, which must be below the number of listed entries: 0 or 1 for the good level.
void SetCell(LevelData& d, size_t i, codebase::Vec3Int cell) {
    (*d.tileBases)[i].cellIndex = cell;
}

// With manuelTiles the board consists of the listed cells only. The two entries without tiles are
// its free cells; without them each listed cell would hold a stack, which is an error.
void ListEveryCell(LevelData& d) {
    d.manuelTiles = true;
    d.tileBases->push_back({{0, 0, 0}, {}});
    d.tileBases->push_back({{3, 0, 3}, {}});
}

std::string Describe(const std::vector<LevelProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += FormatProblem("level", p) + "\n";
    return text;
}

// Asks whether one problem has exactly this severity and field. Other problems do not matter,
// since one change may break several rules: removing the stacks, for instance, also removes the
// butterfly a task wants.
bool Names(const std::vector<LevelProblem>& problems, Severity severity, const std::string& field) {
    for (const auto& p : problems)
        if (p.severity == severity && p.field == field) return true;
    return false;
}

// One change to the good level, the field that the problem has to name and the reason, which is
// printed when the case fails.
struct Case {
    Change change;
    const char* field;
    const char* why;
};

TEST(LevelValidationTest, TheGoodLevelHasNoProblem) {
    // The base of the tables below: if the good level had a problem of its own, a case could pass
    // without its change doing anything.
    auto problems = ValidateLevel(GoodLevel());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(LevelValidationTest, EachRejectedLevelNamesTheField) {
    const Case cases[] = {
        {[](LevelData& d) {
             // Row 1 has columns 0 to 3 here, so 5 is outside in odd and even rows alike.
             SetCell(d, 1, {5, 0, 1});
         },
         "tileBases[1].cellIndex", "x past the last column"},
        {[](LevelData& d) {
             SetCell(d, 1, {-1, 0, 1});
         },
         "tileBases[1].cellIndex", "x below 0"},
        {[](LevelData& d) {
             // A sizeY of 5 allows rows 0 to 4, so 5 is the first row outside.
             SetCell(d, 1, {2, 0, 5});
         },
         "tileBases[1].cellIndex", "z past the last row"},
        {[](LevelData& d) {
             SetCell(d, 1, {2, 1, 1});
         },
         "tileBases[1].cellIndex", "y is not 0"},
        {[](LevelData& d) {
             // Column 4 exists in rows 0, 2 and 4 but not in row 1. The same cell is accepted
             // further down, when manuelTiles makes the list itself the board.
             SetCell(d, 1, {4, 0, 1});
         },
         "tileBases[1].cellIndex", "the last column of an odd row of a 4.5-wide board"},
        {[](LevelData& d) {
             // Entry 0 already stands on this cell. The problem names the later of the two
             // entries.
             SetCell(d, 1, {1, 0, 1});
         },
         "tileBases[1].cellIndex", "a cell listed twice"},
        {[](LevelData& d) {
             d.manuelTiles = true;
             d.tileBases->clear();
         },
         "tileBases", "manuelTiles without cells"},
        {[](LevelData& d) { d.sizeX = 0; }, "sizeX", "no columns"},
        {[](LevelData& d) { d.sizeX = -2.5f; }, "sizeX", "a negative width"},
        {[](LevelData& d) { d.sizeY = 0; }, "sizeY", "no rows"},
        {[](LevelData& d) { d.sizeX = 1000; }, "sizeX", "a board far too wide"},
        {[](LevelData& d) { d.sizeX = 1e9f; }, "sizeX", "a width that would build no board"},
        {[](LevelData& d) { FillBoard(d, 64, 17, 2, 1); }, "sizeX", "1,088 cells"},
        {[](LevelData& d) {
             // The entries are empty but for one tile in the first, so the limit on listed cells
             // is passed while the number of tiles stays tiny.
             FillBoard(d, 64, 64, 1'025, 0);
             d.manuelTiles = true;
             (*d.tileBases)[0].tileColors = {1};
         },
         "tileBases", "1,025 listed cells"},
        {[](LevelData& d) { (*d.tileBases)[1].tileColors.assign(65, 1); },
         "tileBases[1].tileColors", "a stack of 65 tiles"},
        {[](LevelData& d) { FillBoard(d, 64, 16, 65, 64); }, "tileBases", "4,160 tiles in all"},
        {[](LevelData& d) { d.manuelTiles = true; }, "tileBases",
         "every listed cell holds a stack"},
        {[](LevelData& d) {
             (*d.tileBases)[0].tileColors = {-3, 0};
             (*d.tileBases)[1].tileColors = {-3};
         },
         "tileBases", "every stack stands on a ball"},
        {[](LevelData& d) { (*d.tileBases)[0].tileColors[1] = -4; }, "tileBases[0].tileColors[1]",
         "a tile code below -3"},
        {[](LevelData& d) { (*d.tileBases)[1].tileColors[0] = -1; }, "tileBases[1].tileColors[0]",
         "any colour as a tile"},
        {[](LevelData& d) { (*d.tasks)[0].colorIndex = -5; }, "tasks[0].colorIndex",
         "a task code below -3"},
        {[](LevelData& d) { d.colorList->push_back(-4); }, "colorList[2]",
         "a preview code below -3"},
        {[](LevelData& d) { (*d.colorList)[0] = -1; }, "colorList[0]",
         "any colour as a preview colour"},
        {[](LevelData& d) { (*d.additionalColorList)[0].colorIndex = -7; },
         "additionalColorList[0].colorIndex", "a joining code below -3"},
        {[](LevelData& d) {
             // Colour 0 has a task already at index 0; as with cells, the second mention is the
             // one reported.
             d.tasks->push_back({0, 20});
         },
         "tasks[2].colorIndex", "two tasks of colour 0"},
        {[](LevelData& d) {
             d.tasks->push_back({-2, 1});
         },
         "tasks[2].colorIndex", "two butterfly tasks"},
        {[](LevelData& d) { (*d.tasks)[0].targetCount = 0; }, "tasks[0].targetCount",
         "a target of 0"},
        {[](LevelData& d) { (*d.tasks)[0].targetCount = -10; }, "tasks[0].targetCount",
         "a negative target"},
        {[](LevelData& d) { (*d.tasks)[1].targetCount = 2; }, "tasks[1].targetCount",
         "two butterflies wanted, one placed, none from previews"},
        {[](LevelData& d) {
             (*d.tileBases)[0].tileColors = {0, 0};
         },
         "tasks[1].targetCount", "a butterfly task without any butterfly"},
        {[](LevelData& d) {
             // The good level places no ball, so even a target of 1 is out of reach.
             d.tasks->push_back({-3, 1});
         },
         "tasks[2].targetCount", "a ball task without any ball"},
        {[](LevelData& d) {
             // Colour 3 is neither among the open colours 0 and 1, nor the joining 2, nor in a
             // placed stack.
             d.tasks->push_back({3, 10});
         },
         "tasks[2].colorIndex", "a colour that neither previews nor placed tiles have"},
        {[](LevelData& d) { d.tasks->clear(); }, "tasks", "no task: won by the first move"},
        {[](LevelData& d) { d.colorList->clear(); }, "colorList",
         "custom colours with nothing open before the fifth move"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from a new good level, so changes cannot add up.
        LevelData d = GoodLevel();
        c.change(d);
        auto problems = ValidateLevel(d);
        EXPECT_TRUE(Names(problems, Severity::Error, c.field)) << Describe(problems);
    }
}

TEST(LevelValidationTest, LegalLevelsThatLookOddAreAccepted) {
    const std::pair<Change, const char*> cases[] = {
        {[](LevelData& d) {
             // The half column of row 1 is legal as a listed cell. The call before it supplies the
             // free cells, so this entry is the only thing under test.
             ListEveryCell(d);
             d.tileBases->push_back({{4, 0, 1}, {}});
         },
         "a listed cell may use the half column of an odd row"},
        {[](LevelData& d) {
             (*d.tasks)[1].targetCount = 3;
             // Three butterflies are wanted and one is placed; with a frequency of 4 the previews
             // can bring the other two. The rejected case with a target of 2 differs in having no
             // frequency.
             d.butterflyFrequency = 4;
         },
         "previews bring the missing butterflies"},
        {[](LevelData& d) {
             // Both balls lie at the bottom of their stacks with tiles on top, which avoids the
             // warnings about special tiles that are exposed or not at the bottom.
             d.tasks->push_back({-3, 2});
             d.tileBases->push_back({{3, 0, 3}, {-3, 1, 1}});
             d.tileBases->push_back({{0, 0, 4}, {-3, 0}});
         },
         "two balls placed for a ball task of two"},
        {[](LevelData& d) {
             // Colour 2 is not open at the start but joins after five moves, which is enough for a
             // task.
             d.tasks->push_back({2, 20});
         },
         "a colour that joins after five moves"},
        {[](LevelData& d) {
             d.tasks->push_back({-1, 50});
         },
         "any colour beside a colour"},
        {[](LevelData& d) {
             // The tasks are cleared as well, because tasks that automatic tasks replace would
             // bring a warning, and this table wants no problem of any kind.
             d.autoTask = true;
             d.tasks->clear();
         },
         "automatic tasks"},
        {[](LevelData& d) {
             // Both lists have to be emptied along with the flag: lists that are ignored are a
             // warning.
             d.useCustomColors = false;
             d.colorList->clear();
             d.additionalColorList->clear();
         },
         "the whole palette"},
        {[](LevelData& d) {
             // Exactly at the limits: 64 x 16 = 1,024 cells and 64 x 64 = 4,096 tiles. One row
             // more, 64 x 17 = 1,088 cells, or one stack more, 4,160 tiles, is rejected above.
             FillBoard(d, 64, 16, 64, 64);
             d.tasks->assign({{0, 10}});
         },
         "the largest board with the tallest stacks: 1,024 cells, 4,096 tiles"},
    };
    for (const auto& [change, why] : cases) {
        SCOPED_TRACE(why);
        LevelData d = GoodLevel();
        change(d);
        auto problems = ValidateLevel(d);
        EXPECT_TRUE(problems.empty()) << Describe(problems);
    }
}

TEST(LevelValidationTest, WarningsNameTheFieldAndRejectNothing) {
    const Case cases[] = {
        {[](LevelData& d) {
             (*d.tileBases)[0].tileColors = {0, -2, 0};
         },
         "tileBases[0].tileColors", "a butterfly above the bottom"},
        {[](LevelData& d) {
             (*d.tileBases)[0].tileColors = {-2, -3, 0};
         },
         "tileBases[0].tileColors", "two special tiles in one stack"},
        {[](LevelData& d) {
             (*d.tileBases)[0].tileColors = {0, 0, -2};
         },
         "tileBases[0].tileColors", "a special tile exposed from the start"},
        {[](LevelData& d) {
             // An entry without tiles has a use only when manuelTiles is on, where it marks a free
             // cell. Here the flag is off, so it has no effect.
             d.tileBases->push_back({{3, 0, 3}, {}});
         },
         "tileBases[2].tileColors", "an entry that places nothing"},
        {[](LevelData& d) {
             (*d.tileBases)[1].tileColors = {1, 9};
         },
         "tileBases[1].tileColors[1]", "a colour beyond the palette"},
        {[](LevelData& d) { d.sizeX = 4.3f; }, "sizeX", "a fraction other than .5"},
        {[](LevelData& d) { d.colorList->push_back(-2); }, "colorList[2]",
         "butterflies as a preview colour"},
        {[](LevelData& d) { (*d.additionalColorList)[0].colorIndex = 1; },
         "additionalColorList[0].colorIndex", "joins a colour that is there already"},
        {[](LevelData& d) { d.useCustomColors = false; }, "useCustomColors",
         "lists that are ignored"},
        {[](LevelData& d) { d.ballFrequency = 3; }, "ballFrequency", "balls without a ball task"},
        {[](LevelData& d) {
             // The frequency is what triggers the warning; automatic tasks alone are legal.
             d.autoTask = true;
             d.butterflyFrequency = 3;
         },
         "butterflyFrequency", "automatic tasks never allow butterflies"},
        {[](LevelData& d) { d.autoTask = true; }, "tasks", "tasks that automatic tasks replace"},
        {[](LevelData& d) {
             // The placed stack of colour 3 turns the error of the table above into a warning: the
             // colour exists on the board, but the previews never add more of it.
             d.tasks->push_back({3, 20});
             d.tileBases->push_back({{3, 0, 3}, {3, 3}});
         },
         "tasks[2].colorIndex", "a colour only the placed stacks bring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LevelData d = GoodLevel();
        c.change(d);
        auto problems = ValidateLevel(d);
        // Both checks are needed: the first proves that the warning is there, the second that the
        // same change did not also cause an error.
        EXPECT_TRUE(Names(problems, Severity::Warning, c.field)) << Describe(problems);
        EXPECT_FALSE(HasErrors(problems)) << Describe(problems);
    }
}

TEST(LevelValidationTest, BoardCellsLeaveOutTheHalfColumnOfOddRows) {
    LevelData d = GoodLevel();
    // Rows 0 and 2 have columns 0 to 5, rows 1 and 3 only 0 to 4, so the total is 6 + 5 + 6 + 5 =
    // 22.
    d.sizeX = 5.5f;
    d.sizeY = 4;
    auto cells = BoardCells(d);
    EXPECT_EQ(cells.size(), 22u) << "rows of 6, 5, 6, 5";
    // Searches the cells of the 5.5-wide board; the list is not computed again when the width
    // changes below.
    auto has = [&](codebase::Vec3Int c) {
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    };
    EXPECT_TRUE(has({5, 0, 0}));
    EXPECT_FALSE(has({5, 0, 1}));
    d.sizeX = 5;
    EXPECT_EQ(BoardCells(d).size(), 20u) << "a whole width keeps every column";
    // Adds two entries to the two of the good level, which makes 4. The width no longer decides
    // how many cells there are.
    ListEveryCell(d);
    EXPECT_EQ(BoardCells(d).size(), 4u) << "listed cells only";
}

TEST(LevelValidationTest, AProblemPrintsAsFileFieldValueWhat) {
    // The printed order is file, field, value, severity and text; the severity word stands after
    // the value, not in front.
    LevelProblem warning{Severity::Warning, "sizeX", "4.3", "any fraction reads as .5"};
    EXPECT_EQ(FormatProblem("a.json", warning),
              "a.json: sizeX: 4.3: warning: any fraction reads as .5");
    LevelData d = GoodLevel();
    SetCell(d, 1, {7, 0, 2});
    auto problems = ValidateLevel(d);
    ASSERT_FALSE(problems.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the wording after the cell open.
    EXPECT_EQ(FormatProblem("b.json", problems[0])
                  .rfind("b.json: tileBases[1].cellIndex: (7, 0, 2): ", 0),
              0u)
        << FormatProblem("b.json", problems[0]);
}

// Gives each test an empty folder under the temporary directory and deletes it afterwards. The
// name is fixed, so the constructor first removes what an interrupted run may have left.
class LevelFolderTest : public ::testing::Test {
protected:
    LevelFolderTest() {
        folder = std::filesystem::path(::testing::TempDir()) / "hivestack-level-folder-test";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~LevelFolderTest() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the folder is read.
    void Write(const char* name, const std::string& text) { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(LevelFolderTest, AFileThatFailsIsLeftOutByNameAndTheOthersStay) {
    LevelData good = GoodLevel();
    LevelData outside = GoodLevel();
    // Row 0 has columns 0 to 4, so column 9 makes this file readable as JSON but wrong as a level.
    SetCell(outside, 0, {9, 0, 0});
    Write("level_001.json", good.ToJson());
    Write("level_002.json", outside.ToJson());
    // Cut off after the first member, so this file already fails in the parser; the report gives
    // "json" where a field name would stand.
    Write("level_003.json", "{\"sizeX\": 4.5,");
    Write("level_004.json", good.ToJson());
    ::testing::internal::CaptureStderr();
    auto levels = ReadLevelFolder(folder);
    std::string report = ::testing::internal::GetCapturedStderr();
    // Two of four files remain, which shows that neither kind of failure stops the reading of the
    // files after it.
    ASSERT_EQ(levels.size(), 2u) << report;
    EXPECT_EQ(levels[1].ToJson(), good.ToJson());
    EXPECT_NE(report.find("level_002.json: tileBases[0].cellIndex: (9, 0, 0): "), std::string::npos)
        << report;
    EXPECT_NE(report.find("level_003.json: json: "), std::string::npos) << report;
    // A file without problems must not appear in the report.
    EXPECT_EQ(report.find("level_001.json"), std::string::npos) << report;
}

}  // namespace
