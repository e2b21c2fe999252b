#include "game/level/PlayerInventory.h"

#include <climits>

#include "game/app/QuibAnalytics.h"

namespace game {

void PlayerInventory::Init(codebase::Container& container) {
    // The base Init takes the remote values, and a master text that does not read is reported
    // from there with the player's level: the readers must be in place before it.
    SetPersistent(true);
    InstallAnalyticsReaders();
    Inventory::Init(container);
    ResetTables();
    SetPersistent(true);
    SetDefault<CoinItem>(_initialCoinAmount);
    SetDefault<CrushBoosterItem>(1);
    SetDefault<SwapBoosterItem>(1);
    SetDefault<RefillBoosterItem>(1);
    SetBounds<LevelItem>(0, MaxLevelCounter);
    InstallAnalyticsReaders();  // again, with the remote starting coin amount
}

// Class-wide readers outlive this scene's inventory, so they read the stored values anew.
void PlayerInventory::InstallAnalyticsReaders() {
    std::string owner = UniqueKey();
    auto stored = [owner](const char* className, int defaultAmount, int lowest, int highest) {
        codebase::InventoryItem item;
        item.SetClassName(className);
        item.Init(defaultAmount, owner);
        item.SetBounds(lowest, highest);
        return item.Amount();
    };
    QuibAnalytics::levelItemAmount = [stored] {
        return stored("LevelItem", 0, 0, MaxLevelCounter);
    };
    QuibAnalytics::coinItemAmount = [stored, coins = _initialCoinAmount.Get()] {
        return stored("CoinItem", coins, INT_MIN, INT_MAX);
    };
}

}  // namespace game
