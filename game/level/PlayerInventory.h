#pragma once
// The player's persistent inventory and the counters the game keeps in it.
#include "codebase/inventory/Inventory.h"
#include "codebase/remote/RemoteAttribute.h"

namespace game {

// The highest level counter the game keeps (a million levels won). No level list comes near
// it, and every level number and sum made from it stays well inside 32 bits. A stored counter
// outside 0..MaxLevelCounter is reported and read clamped; the command line refuses levels
// beyond it.
constexpr int MaxLevelCounter = 999'999;

class LevelItem : public codebase::InventoryItem {};          // regular levels won
class CoinItem : public codebase::InventoryItem {};
class LastBossLevelItem : public codebase::InventoryItem {};  // index of the last boss ended
class LastPlayedLevelItem : public codebase::InventoryItem {};
class CrushBoosterItem : public codebase::InventoryItem {};
class SwapBoosterItem : public codebase::InventoryItem {};
class RefillBoosterItem : public codebase::InventoryItem {};
class CrushUnlockedItem : public codebase::InventoryItem {};
class SwapUnlockedItem : public codebase::InventoryItem {};
class RefillUnlockedItem : public codebase::InventoryItem {};

class PlayerInventory final : public codebase::Inventory {
public:
    // Dependencies and remote values first, so a remote starting coin amount is in place; then
    // fresh tables, persistence on, and the defaults registered.
    void Init(codebase::Container& container) override;

private:
    // The level and coin readers of the analytics events.
    void InstallAnalyticsReaders();

    REMOTE(int, _initialCoinAmount, 500);
};

}  // namespace game
