/*
 * Checks how typed item counters start out, change, get stored and move between inventories. The
 * fixture installs an in-memory preference store as the engine's current one, and the tests look
 * into it directly to see what an inventory really wrote. A persistent inventory keeps its amounts
 * under keys built from class names, so two objects of one class meet in the same counters, while
 * a plain inventory leaves the store untouched. SetAmount and AddAmount store the new amount first
 * and raise the events afterwards.
 */
#include "codebase/inventory/Inventory.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"

using namespace codebase;

namespace {

class CoinItem : public InventoryItem {};
class LevelItem : public InventoryItem {};

// An inventory that stores its counters, as the player's does.
class StoredInventory : public Inventory {
public:
    StoredInventory() {
        ResetTables();
        SetPersistent(true);
        SetDefault<CoinItem>(500);
    }
};

class MemoryInventory : public Inventory {};

class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        auto store = std::make_unique<engine::MemoryPrefs>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It
        // does not own the store and must not be used once the destructor has replaced it.
        prefs = store.get();
        engine::SetCurrentPrefs(std::move(store));
    }
    ~InventoryTest() override { engine::SetCurrentPrefs(nullptr); }
    engine::MemoryPrefs* prefs;
};

TEST_F(InventoryTest, ANewPlayerReadsTheDefaultsWithNothingStored) {
    StoredInventory inventory;
    EXPECT_EQ(inventory.GetAmount<CoinItem>(), 500);
    EXPECT_EQ(inventory.GetAmount<LevelItem>(), 0);
    EXPECT_TRUE(prefs->Values().empty());
    // The key joins a fixed prefix, the item's class name and the inventory's class name. If any
    // part changed, amounts stored earlier would no longer be found.
    EXPECT_EQ(inventory.GetItem<CoinItem>().Key(), "trackable-base-keyCoinItemStoredInventory");
}

TEST_F(InventoryTest, ChangesRaiseTheirEventsAfterStoringAtOnce) {
    StoredInventory inventory;
    std::vector<std::string> log;
    auto& coins = inventory.GetItem<CoinItem>();
    coins.OnIncrease.Add([&] { log.push_back("up"); });
    coins.OnDecrease.Add([&] { log.push_back("down"); });
    inventory.SubscribeChange<CoinItem>([&](int delta) {
        // The fallback of -1 would show up in the log if the event were raised before the write.
        log.push_back("change " + std::to_string(delta) + " stored " +
                      std::to_string(engine::CurrentPrefs().GetInt(coins.Key(), -1)));
    });
    // The default is already 500, so the change is 0, yet it is stored and counts as an increase.
    inventory.SetAmount<CoinItem>(500);
    inventory.AddAmount<CoinItem>(-50);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "change 0 stored 500", "down",
                                             "change -50 stored 450"}));
    // The same class gives the same keys, so this object reads the 450 written by the first one.
    // Delete then brings back the default of 500.
    StoredInventory nextScene;
    EXPECT_EQ(nextScene.GetAmount<CoinItem>(), 450);
    nextScene.Delete<CoinItem>();
    EXPECT_EQ(nextScene.GetAmount<CoinItem>(), 500);
}

TEST_F(InventoryTest, AMemoryInventoryWritesNothingAndTransfersMoveWholeAmounts) {
    MemoryInventory memory;
    memory.SetAmount<CoinItem>(30);
    memory.AddAmount<LevelItem>(2);
    EXPECT_TRUE(prefs->Values().empty());
    StoredInventory stored;
    memory.TransferAll(stored);
    EXPECT_EQ(memory.GetAmount<CoinItem>(), 0);
    // The transfer adds to what the target has: its default of 500 plus 30 coins.
    EXPECT_EQ(stored.GetAmount<CoinItem>(), 530);
    EXPECT_EQ(stored.GetAmount<LevelItem>(), 2);
}

TEST_F(InventoryTest, StandaloneItemsAndFlagsUseTheirOwnKey) {
    InventoryItem tokens;
    tokens.Init(1, "crush_booster");
    EXPECT_EQ(tokens.Key(), "trackable-base-keyInventoryItemcrush_booster");
    tokens.SetAmount(3);
    EXPECT_EQ(engine::CurrentPrefs().GetInt("trackable-base-keyInventoryItemcrush_booster"), 3);
    FlagItem flag;
    flag.Init(0, "");
    flag.SetState(true);
    EXPECT_TRUE(flag.State());
    StoredInventory inventory;
    // The constructor has already given CoinItem a default, and setting another one throws.
    EXPECT_THROW(inventory.SetDefault<CoinItem>(1), engine::ProgrammingError);
}

}  // namespace

namespace {

// Counters are 32-bit: sums and the reported change stop at the ends instead of wrapping, and a
// stored value outside an item's bounds reads clamped (the store keeps it until a change).
TEST_F(InventoryTest, SumsSaturateAndBoundsClampWhatIsStored) {
    StoredInventory inventory;
    std::vector<int> changes;
    inventory.SubscribeChange<CoinItem>([&](int delta) { changes.push_back(delta); });
    inventory.SetAmount<CoinItem>(INT_MAX - 1);
    inventory.AddAmount<CoinItem>(5);
    EXPECT_EQ(inventory.GetAmount<CoinItem>(), INT_MAX);
    inventory.SetAmount<CoinItem>(INT_MIN);
    // The true difference is -4294967295, which does not fit in an int, so the handler gets
    // INT_MIN.
    EXPECT_EQ(changes.back(), INT_MIN) << "the change of INT_MAX -> INT_MIN, saturated";
    inventory.AddAmount<CoinItem>(-1);
    EXPECT_EQ(inventory.GetAmount<CoinItem>(), INT_MIN);

    StoredInventory bounded;
    bounded.SetBounds<LevelItem>(0, 999);
    // Writing through prefs goes around the item's bounds, which is how a value such as -7 can get
    // into the store.
    prefs->SetInt(bounded.GetItem<LevelItem>().Key(), -7);
    // The capture has to start before GetAmount, since the message is written during that read.
    testing::internal::CaptureStderr();
    EXPECT_EQ(bounded.GetAmount<LevelItem>(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is -7, outside 0..999"),
              std::string::npos);
    EXPECT_EQ(prefs->GetInt(bounded.GetItem<LevelItem>().Key(), 0), -7);
    // The sum lies far above the upper bound, so the amount ends at 999.
    bounded.AddAmount<LevelItem>(5000);
    EXPECT_EQ(bounded.GetAmount<LevelItem>(), 999);
}

}  // namespace
