// The drawing tools through the scripted pointer and keys: marking, stacking, deleting, painting
// strokes, the number keys, the mode shortcuts and the colour selector.
#include "editor/EditorFixture.h"
#include "game/level/ColorCodes.h"

namespace {

using namespace editor;
using engine::Key;
using engine::Vec2;

class LevelEditorDrawingTest : public testing_support::EditorFixture {
protected:
    // A stroke from the first cell to the last along row z, the button held throughout.
    void Stroke(int fromX, int toX, int z) {
        // The pointer gets to the first cell before the button goes down, so the press already has
        // a cell under it.
        MoveTo(ScreenOf(fromX, z));
        input().Press(ScreenOf(fromX, z));
        engine.RunFrame();
        // The press has drawn on the first cell, so the moves begin at the next one. They visit
        // each cell in turn, which leaves none skipped; x only counts up, so toX must not be below
        // fromX.
        for (int x = fromX + 1; x <= toX; ++x) MoveTo(ScreenOf(x, z));
        input().Release(ScreenOf(toX, z));
        engine.RunFrame();
    }
    LevelEditorColorSelector& Selector() { return Service<LevelEditorColorSelector>(); }
};

TEST_F(LevelEditorDrawingTest, TileBaseModeTogglesACellAndUnmarkingTakesItsStack) {
    StartEditor();
    ClickCell(5, 5);
    ClickCell(5, 5);
    // The first click both marks the cell and puts a tile on it, the second adds another, hence
    // two.
    ASSERT_EQ(StackOf(5, 5).size(), 2u);
    ChooseMode(EditorDrawMode::TileBase);
    ClickCell(5, 5);
    EXPECT_FALSE(Cell(5, 5).IsMarked());
    EXPECT_TRUE(Tiles().TileList().empty()) << "the stack went with the mark";
    EXPECT_TRUE(Marks().TileBaseList().empty());
    engine.RunFrame();  // the destroyed tiles are gone at the end of the frame
    EXPECT_TRUE(Cell(5, 5).TileBase()->IsEmpty());
    ClickCell(5, 5);
    EXPECT_TRUE(Cell(5, 5).IsMarked());
    EXPECT_TRUE(StackOf(5, 5).empty()) << "marked again, empty";
}

TEST_F(LevelEditorDrawingTest, AddingATileMarksTheCellFirst) {
    StartEditor();
    ASSERT_FALSE(Cell(8, 3).IsMarked());
    ClickCell(8, 3);
    EXPECT_TRUE(Cell(8, 3).IsMarked());
    // The whole list is compared, so a second mark or a duplicate of this one would fail too.
    EXPECT_EQ(Marks().TileBaseList(), std::vector<game::HexTileBase*>{Cell(8, 3).TileBase()});
    EXPECT_EQ(StackOf(8, 3), std::vector<int>{Tiles().SelectedColorIndex()});
}

TEST_F(LevelEditorDrawingTest, DeleteTakesTheTopTileAndLeavesAnEmptyStackAlone) {
    StartEditor();
    // Colour 1 goes down first and colour 2 on top of it, so the colour that is left tells which
    // end of the stack Delete took from.
    Selector().SelectItem(1);
    ClickCell(4, 4);
    Selector().SelectItem(2);
    ClickCell(4, 4);
    ChooseMode(EditorDrawMode::Delete);
    ClickCell(4, 4);
    EXPECT_EQ(StackOf(4, 4), std::vector<int>{1}) << "the top tile went";
    // The first of these two clicks takes the last tile, the second meets a stack that is already
    // empty.
    ClickCell(4, 4);
    ClickCell(4, 4);
    EXPECT_TRUE(StackOf(4, 4).empty());
    EXPECT_TRUE(Cell(4, 4).IsMarked()) << "deleting tiles keeps the mark";
    ClickCell(6, 6);
    EXPECT_FALSE(Cell(6, 6).IsMarked()) << "a press on an empty cell does nothing";
}

TEST_F(LevelEditorDrawingTest, AStrokeDrawsOnEveryCellItEnters) {
    StartEditor();
    Stroke(3, 6, 7);
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(StackOf(x, 7).size(), 1u) << "cell " << x;
    ChooseMode(EditorDrawMode::TileBase);
    // The first stroke marked columns 3 to 6 and this one enters 5 to 8. Columns 5 and 6 lose
    // their mark, 7 and 8 gain one, and 3 and 4 are not entered, so they stay marked.
    Stroke(5, 8, 7);
    EXPECT_TRUE(Cell(3, 7).IsMarked());
    EXPECT_TRUE(Cell(4, 7).IsMarked());
    EXPECT_FALSE(Cell(5, 7).IsMarked()) << "marked cells entered are unmarked";
    EXPECT_FALSE(Cell(6, 7).IsMarked());
    EXPECT_TRUE(Cell(7, 7).IsMarked()) << "unmarked ones are marked";
    EXPECT_TRUE(Cell(8, 7).IsMarked());
}

TEST_F(LevelEditorDrawingTest, AStrokeLetGoOverTheInterfaceEndsThere) {
    StartEditor();
    Vec2 start = ScreenOf(10, 12);
    MoveTo(start);
    input().Press(start);
    engine.RunFrame();
    // The button goes down over the grid and comes up over the panel, where no cell is under the
    // pointer. If the stroke did not end there, the two moves back over the grid would go on
    // drawing.
    Vec2 panel = ScreenOf("SavePanel");
    MoveTo(panel);
    input().Release(panel);
    engine.RunFrame();
    MoveTo(ScreenOf(11, 12));
    MoveTo(ScreenOf(12, 12));
    EXPECT_EQ(StackOf(10, 12).size(), 1u);
    EXPECT_TRUE(StackOf(11, 12).empty()) << "no button held, nothing drawn";
    EXPECT_TRUE(StackOf(12, 12).empty());
}

TEST_F(LevelEditorDrawingTest, ANumberKeyRepeatsTheModesActionOnTheHoveredCell) {
    StartEditor();
    Selector().SelectItem(3);
    MoveTo(ScreenOf(9, 9));
    Tap(Key::Num5);
    // The parentheses matter: this is five elements of value 3, while braces would make the two
    // elements 5 and 3.
    EXPECT_EQ(StackOf(9, 9), std::vector<int>(5, 3)) << "five tiles of the selected colour";
    ChooseMode(EditorDrawMode::Delete);
    // Three of the five tiles go, which leaves two.
    Tap(Key::Num3);
    EXPECT_EQ(StackOf(9, 9).size(), 2u);
    ChooseMode(EditorDrawMode::TileBase);
    // Nine toggles, or a single one, would leave this marked cell unmarked and take its stack. The
    // two tiles and the mark still being there show that the key did nothing.
    Tap(Key::Num9);
    EXPECT_EQ(StackOf(9, 9).size(), 2u) << "TileBase mode has no repeat";
    EXPECT_TRUE(Cell(9, 9).IsMarked());
}

TEST_F(LevelEditorDrawingTest, EnteringAddTileSelectsTheItemAfterAsManyAsThereAreTiles) {
    const int items = 10;  // eight colours, the butterfly and the ball
    struct Case {
        int tiles;
        int expectedItem;
    };
    // The expected item is the tile count modulo the ten items: 7 gives 7, 10 wraps to 0 and 13
    // gives 3.
    const Case cases[] = {{0, 0}, {7, 7}, {10, 0}, {13, 3}};
    StartEditor();
    ASSERT_EQ(static_cast<int>(Selector().ColorSelectors().size()), items);
    // This count carries over from case to case, so each one only adds the tiles that are missing:
    // none, then 7, then 3, then 3. The cases must therefore stay in rising order of tiles.
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        ChooseMode(EditorDrawMode::AddTile);
        MoveTo(ScreenOf(2, 20));
        for (; placed < c.tiles; ++placed) Tiles().DrawNewTile(*Cell(2, 20).TileBase(), 0);
        // The selection is made on entering AddTile, so the mode has to be left and entered again
        // after the tiles are placed. The tiles themselves are drawn directly on the service,
        // without clicks.
        ChooseMode(EditorDrawMode::TileBase);
        EXPECT_FALSE(Selector().IsOpen()) << "closed for the change";
        ChooseMode(EditorDrawMode::AddTile);
        ASSERT_TRUE(Selector().IsOpen());
        EXPECT_EQ(Selector().ColorSelectors()[c.expectedItem], Selector().SelectedCell());
    }
}

TEST_F(LevelEditorDrawingTest, SelectorItemsGiveTheirColourAndTheSpecialTilesStandDouble) {
    StartEditor();
    // Items 9 and 8 are the ball and the butterfly, which come after the eight ordinary colours 0
    // to 7.
    Selector().SelectItem(9);
    ClickCell(1, 1);
    Selector().SelectItem(8);
    ClickCell(1, 3);
    // From item 8 the first step goes to 9 and the second wraps round to 0, so the next click puts
    // an ordinary tile of colour 0 on the butterfly.
    Selector().SelectNextItem();
    Selector().SelectNextItem();  // past the last: the first
    ClickCell(1, 3);
    EXPECT_EQ(StackOf(1, 1), std::vector<int>{game::ImmovableBallColor});
    EXPECT_EQ(StackOf(1, 3), (std::vector<int>{game::ButterflyColor, 0}));
    // Stacks run from bottom to top: the butterfly went down first, so it is the bottom tile and
    // the ordinary one is the top tile. Height is compared as a ratio, so the test holds for any
    // tile size.
    game::HexTile* ordinary = Cell(1, 3).TileBase()->TopTile();
    game::HexTile* butterfly = Cell(1, 3).TileBase()->BottomTile();
    EXPECT_FLOAT_EQ(butterfly->GetHeight(), 2 * ordinary->GetHeight());
}

TEST_F(LevelEditorDrawingTest, ModesFollowTheShortcutsAndTheDropDown) {
    StartEditor();
    EXPECT_EQ(Drawers().Mode(), EditorDrawMode::AddTile);
    ChooseMode(EditorDrawMode::TileBase);
    EXPECT_EQ(Drawers().Mode(), EditorDrawMode::TileBase);
    EXPECT_EQ(Drawers().dropdownInput->captionText->GetText(), "TileBase");
    // The options are on screen only while the list is expanded, so it has to be opened before an
    // option can be clicked.
    Click(ScreenOf("ModeDropdown"));
    ASSERT_TRUE(Drawers().dropdownInput->IsExpanded());
    Click(ScreenOf("Option Delete"));
    EXPECT_EQ(Drawers().Mode(), EditorDrawMode::Delete);
    EXPECT_FALSE(Drawers().dropdownInput->IsExpanded());
    // The field needs the focus first. Mode is still Delete from the drop-down, so an unchanged
    // mode after the key shows that the letter went to the text alone.
    Click(ScreenOf("NameInput"));
    input().TapKey(Key::Q);
    input().TypeText("q");
    engine.RunFrames(2);
    EXPECT_EQ(Drawers().Mode(), EditorDrawMode::Delete)
        << "a letter typed into a name is no shortcut";
}

TEST_F(LevelEditorDrawingTest, ClearAllTakesEveryMarkAndTile) {
    StartEditor();
    // In AddTile mode, where the editor starts, the stroke both marks its six cells and gives them
    // a tile, so ClearAll has marks and tiles to take.
    Stroke(3, 8, 14);
    Click(ScreenOf("ClearAll"));
    EXPECT_TRUE(Marks().TileBaseList().empty());
    EXPECT_TRUE(Tiles().TileList().empty());
    for (int x = 3; x <= 8; ++x) EXPECT_FALSE(Cell(x, 14).IsMarked());
}

}  // namespace
