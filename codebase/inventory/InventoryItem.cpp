#include "codebase/inventory/InventoryItem.h"

#include <typeinfo>

#include "codebase/container/TypeName.h"
#include "engine/storage/Prefs.h"

namespace codebase {

void InventoryItem::Init(int defaultAmount, std::string uniqueKey) {
    _uniqueKey = std::move(uniqueKey);
    _persistant = !_uniqueKey.empty();
    _defaultAmount = _currentAmount = defaultAmount;
}

std::string InventoryItem::ClassName() const {
    return _className.empty() ? TypeName(typeid(*this)) : _className;
}

int InventoryItem::Amount() const {
    if (!_persistant) return _currentAmount;
    return engine::CurrentPrefs().GetInt(Key(), _defaultAmount);
}

void InventoryItem::SetAmount(int amount) {
    int old = Amount();
    _currentAmount = amount;
    if (_persistant) engine::CurrentPrefs().SetInt(Key(), amount);
    if (amount < old)
        OnDecrease.Raise();
    else
        OnIncrease.Raise();
    OnChange.Raise(amount - old);
}

void InventoryItem::Delete() { engine::CurrentPrefs().DeleteKey(Key()); }

}  // namespace codebase
