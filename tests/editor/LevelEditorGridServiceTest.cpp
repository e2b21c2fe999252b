// The grid's pointer events as the drawing tools receive them, driven by the scripted pointer.
#include <string>
#include <vector>

#include "editor/EditorFixture.h"
#include "editor/EditorGridCell.h"

namespace {

using namespace editor;
using engine::Color;

class LevelEditorGridServiceTest : public testing_support::EditorFixture {
protected:
    // From this call on, the grid's events go into one list as text, in the order they arrive.
    // Anything that happened earlier is not in it, so tests do their set-up first and call this
    // afterwards.
    void Record() {
        Grid().OnMouseDown.Add(
            [this](EditorGridCell* c) { events.push_back("down " + c->gameObject().Name()); });
        Grid().OnMouseEnter.Add(
            [this](EditorGridCell* c) { events.push_back("enter " + c->gameObject().Name()); });
        Grid().OnMouseExit.Add(
            [this](EditorGridCell* c) { events.push_back("exit " + c->gameObject().Name()); });
        Grid().OnMouseUp.Add([this] { events.push_back("up"); });
    }
    Color SquareColor(int x, int z) { return Cell(x, z).squareRenderer->SharedMaterial()->color; }
    std::vector<std::string> events;
};

TEST_F(LevelEditorGridServiceTest, ThePointerOverAButtonPressesNoCellBehindIt) {
    StartEditor();
    // The zoom button lies over the grid; cells are under it in the world.
    engine::Vec2 button = ScreenOf("ZoomIn");
    // A point 200 to the left of the button is over a cell, which the assertion below makes sure
    // of. Without a hovered cell there would be no exit event to look for.
    MoveTo(button + engine::Vec2(-200, 0));
    ASSERT_NE(Grid().CurrentCell(), nullptr);
    Record();
    Click(button);
    EXPECT_EQ(Grid().CurrentCell(), nullptr);
    ASSERT_FALSE(events.empty());
    // rfind with position 0 looks only at the start of the string, so a result of 0 means "begins
    // with" and npos means it does not.
    EXPECT_EQ(events.front().rfind("exit", 0), 0u) << "the hovered cell is left";
    for (const std::string& e : events) EXPECT_EQ(e.rfind("down", 0), std::string::npos) << e;
    EXPECT_TRUE(Marks().TileBaseList().empty()) << "the press drew nothing";
}

TEST_F(LevelEditorGridServiceTest, MovingToANeighbourExitsTheFirstCellThenEntersTheSecond) {
    StartEditor();
    ChooseMode(EditorDrawMode::TileBase);
    ClickCell(10, 10);  // marked
    Record();
    struct Case {
        int fromX;
        Color left;
        const char* why;
    };
    // Column 10 was marked by the click above and 12 was never touched. The steps go from 10 to 11
    // and from 12 to 13, so the cases share no cell.
    const Case cases[] = {{10, EditorGridCell::MarkedColor, "a marked cell turns cyan again"},
                          {12, Color::Hex(0x2e3240), "an unmarked one gets its base look"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MoveTo(ScreenOf(c.fromX, 10));
        EXPECT_EQ(SquareColor(c.fromX, 10), EditorGridCell::HoverColor);
        // Getting to the first cell raised events of its own. Dropping them leaves just those of
        // the single step to the neighbour, so the exact list below can be compared, order
        // included.
        events.clear();
        MoveTo(ScreenOf(c.fromX + 1, 10));
        std::string from = "Cell(" + std::to_string(c.fromX) + ",10)";
        std::string to = "Cell(" + std::to_string(c.fromX + 1) + ",10)";
        EXPECT_EQ(events, (std::vector<std::string>{"exit " + from, "enter " + to}));
        EXPECT_EQ(SquareColor(c.fromX, 10), c.left);
    }
}

}  // namespace

namespace {

TEST_F(LevelEditorGridServiceTest, APointBetweenTwoSquaresStillLandsOnACell) {
    StartEditor();
    // One pair lies side by side in a row, the other in adjacent rows, so the gaps in both
    // directions are tried at their midpoint.
    const std::pair<engine::Vec2, engine::Vec2> neighbours[] = {
        {ScreenOf(10, 10), ScreenOf(11, 10)}, {ScreenOf(10, 10), ScreenOf(10, 11)}};
    for (const auto& [a, b] : neighbours) {
        MoveTo((a + b) * 0.5f);
        EXPECT_NE(Grid().CurrentCell(), nullptr) << "no dead gap between cells";
    }
}

}  // namespace
