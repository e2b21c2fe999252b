/*
 * Implements a bounded counter whose amount lives either in a member or in the stored preferences.
 * Reads go through Amount, which picks the source, and AddAmount ends in SetAmount, so clamping,
 * storing and raising events happen in one place. Handlers run after the new amount has been
 * written.
 */
#include "codebase/inventory/InventoryItem.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <set>
#include <typeinfo>

#include "codebase/container/TypeName.h"
#include "engine/storage/Prefs.h"

namespace codebase {

void InventoryItem::Init(int defaultAmount, std::string uniqueKey) {
    _uniqueKey = std::move(uniqueKey);
    _persistant = !_uniqueKey.empty();
    // The default is taken as given; a later SetBounds pulls both values into range.
    _defaultAmount = _currentAmount = defaultAmount;
}

std::string InventoryItem::ClassName() const {
    return _className.empty() ? TypeName(typeid(*this)) : _className;
}

namespace {

int Saturated(std::int64_t value, int lowest, int highest) {
    return static_cast<int>(std::clamp<std::int64_t>(value, lowest, highest));
}

}  // namespace

int InventoryItem::Amount() const {
    if (!_persistant) return _currentAmount;
    const int stored = engine::CurrentPrefs().GetInt(Key(), _defaultAmount);
    const int amount = std::clamp(stored, _lowest, _highest);
    if (amount != stored) {
        static std::set<std::string> reported;  // once per run, however often it is read
        if (reported.insert(Key() + "=" + std::to_string(stored)).second)
            std::cerr << "stored value \"" << Key() << "\" is " << stored << ", outside " << _lowest
                      << ".." << _highest << "; it is read as " << amount << '\n';
    }
    return amount;
}

void InventoryItem::SetAmount(int amount) {
    amount = std::clamp(amount, _lowest, _highest);
    // Read before the write below, which would replace the stored amount the difference is taken
    // from.
    int old = Amount();
    _currentAmount = amount;
    if (_persistant) engine::CurrentPrefs().SetInt(Key(), amount);
    // Setting 5 over 5 still raises OnIncrease, followed by OnChange with 0.
    if (amount < old)
        OnDecrease.Raise();
    else
        OnIncrease.Raise();
    // Subtracted in 64 bits: going from -2000000000 to 2000000000 is reported as 2147483647.
    OnChange.Raise(Saturated(std::int64_t{amount} - old, INT_MIN, INT_MAX));
}

void InventoryItem::AddAmount(int amount) {
    SetAmount(Saturated(std::int64_t{Amount()} + amount, _lowest, _highest));
}

// Needs lowest <= highest, because std::clamp is undefined otherwise.
void InventoryItem::SetBounds(int lowest, int highest) {
    _lowest = lowest;
    _highest = highest;
    _defaultAmount = std::clamp(_defaultAmount, lowest, highest);
    _currentAmount = std::clamp(_currentAmount, lowest, highest);
}

void InventoryItem::Delete() { engine::CurrentPrefs().DeleteKey(Key()); }

}  // namespace codebase
