#pragma once
// One counter the game remembers about the player. A persistent item (one with a unique key)
// lives in the stored preferences under "trackable-base-key" + its class name + that key and is
// written the moment it changes; a non-persistent one lives in memory. An absent stored key
// reads as the item's default. Counters are plain 32-bit integers: sums saturate at the ends
// of that range instead of wrapping, and an item may be given bounds of its own.
#include <climits>
#include <string>

#include "engine/core/Event.h"

namespace codebase {

class InventoryItem {
public:
    static constexpr const char* BaseKey = "trackable-base-key";

    engine::Event<> OnIncrease;    // a change that does not lower the amount
    engine::Event<> OnDecrease;    // a change that lowers it
    engine::Event<int> OnChange;   // every change, with new - old

    virtual ~InventoryItem() = default;

    // An empty key makes the item live in memory only.
    virtual void Init(int defaultAmount, std::string uniqueKey);

    // A stored amount outside the item's bounds is reported once per key and read clamped
    // into them (the stored value itself stays as it is until the next change).
    int Amount() const;
    // Clamped into the bounds. OnChange carries new - old, saturated to 32 bits.
    void SetAmount(int amount);
    // `amount` added, saturated at the bounds.
    void AddAmount(int amount);
    void SetBounds(int lowest, int highest);
    std::string Key() const { return BaseKey + ClassName() + _uniqueKey; }
    const std::string& UniqueKey() const { return _uniqueKey; }
    // Removes the stored value: the amount reads as the default again.
    void Delete();

    // The item's class name without namespaces ("CoinItem"); an inventory may give a plain
    // item the name of the class it stands for.
    std::string ClassName() const;
    void SetClassName(std::string name) { _className = std::move(name); }

    const engine::Lifetime& Life() const { return _life; }

private:
    std::string _uniqueKey;
    std::string _className;
    int _defaultAmount = 0;
    int _currentAmount = 0;
    int _lowest = INT_MIN, _highest = INT_MAX;
    bool _persistant = false;
    engine::Lifetime _life;
};

// An item read as a flag: on when its amount is above 0.
class FlagItem : public InventoryItem {
public:
    bool State() const { return Amount() > 0; }
    void SetState(bool state) { SetAmount(state ? 1 : 0); }
};

}  // namespace codebase
