/*
 * Checks that a grid cell holds at most one item per type, tracks whether it is occupied and
 * announces changes. The items are plain structs on the fixture, passed to the cell by pointer and
 * told apart by their type. The second argument of AddItem decides whether the item occupies the
 * cell, so a cell can be neither empty nor occupied. Handlers attached by the fixture turn the
 * events into a list that the tests compare.
 */
#include "codebase/grid/BaseCell.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "codebase/grid/BaseGrid3D.h"
#include "engine/core/Error.h"

using namespace codebase;

namespace {

struct Holder {};  // stands for a board cell, which occupies its cell
struct Marker {};  // stands for the editor's mark, which does not

class BaseCellTest : public ::testing::Test {
protected:
    BaseCellTest() {
        // Both handlers write to one list, which lets a test check the order across additions and
        // removals.
        cell.OnItemAdded.Add([this](std::type_index t) { events.push_back("+" + Name(t)); });
        cell.OnItemRemoved.Add([this](std::type_index t) { events.push_back("-" + Name(t)); });
    }
    static std::string Name(std::type_index t) {
        return t == typeid(Holder) ? "Holder" : t == typeid(Marker) ? "Marker" : "?";
    }

    // Has to be declared before cell, which refers into it: members are initialised in declaration
    // order.
    BaseGrid3D grid{{1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, GridType::Square};
    BaseCell& cell = grid.GetCell(0, 0, 0);
    Holder holder;
    Marker marker;
    std::vector<std::string> events;
};

TEST_F(BaseCellTest, ItemsAreKeptOnePerTypeAndAnnounced) {
    EXPECT_TRUE(cell.IsEmpty());
    cell.AddItem(&marker, false);
    EXPECT_FALSE(cell.IsEmpty());
    EXPECT_FALSE(cell.IsOccupied()) << "a marker does not occupy";
    cell.AddItem(&holder, true);
    EXPECT_TRUE(cell.IsOccupied());
    EXPECT_EQ(cell.GetItem<Holder>(), &holder);
    EXPECT_EQ(cell.GetItem<Marker>(), &marker);

    EXPECT_TRUE(cell.RemoveItem<Holder>());
    EXPECT_FALSE(cell.HasItem<Holder>());
    EXPECT_FALSE(cell.IsOccupied());
    EXPECT_FALSE(cell.RemoveItem<Holder>()) << "nothing left to remove";
    EXPECT_TRUE(cell.RemoveItem<Marker>());
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(events, (std::vector<std::string>{"+Marker", "+Holder", "-Holder", "-Marker"}))
        << "a removal that found nothing raises nothing";
}

TEST_F(BaseCellTest, MisuseOfItemsIsAProgrammingError) {
    cell.AddItem(&holder, true);
    Holder second;
    EXPECT_THROW(cell.AddItem(&second, true), engine::ProgrammingError) << "one item per type";
    EXPECT_EQ(cell.GetItem<Holder>(), &holder) << "the first item stays";
    EXPECT_THROW(cell.GetItem<Marker>(), engine::ProgrammingError);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_THROW(cell.AddItem<Marker>(nullptr, false), engine::ProgrammingError);
    // The one successful AddItem is announced; the refused calls raise no event.
    EXPECT_EQ(events, (std::vector<std::string>{"+Holder"}));
}

TEST_F(BaseCellTest, AHandlerSeesTheItemAlreadyInPlace) {
    bool seenInPlace = false;
    // Reads the cell from inside the event, which must therefore be raised after the item is
    // stored.
    cell.OnItemAdded.Add([&](std::type_index) { seenInPlace = cell.HasItem<Holder>(); });
    cell.AddItem(&holder, true);
    EXPECT_TRUE(seenInPlace);
}

}  // namespace
