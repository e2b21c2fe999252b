/*
 * Creates inventory items on first request and keeps them by class name. Item is the common way
 * in: it applies the default and bounds recorded for that name, and Transfer uses it on both
 * sides, so either item may be created there.
 */
#include "codebase/inventory/Inventory.h"

#include <typeinfo>

namespace codebase {

std::string Inventory::UniqueKey() const { return _isPersistent ? TypeName(typeid(*this)) : ""; }

void Inventory::ResetTables() {
    _stash.clear();
    _defaults.clear();
    _bounds.clear();
}

InventoryItem& Inventory::Item(const std::string& className, const Factory& make) {
    auto found = _stash.find(className);
    if (found != _stash.end()) return *found->second;
    auto item = make();
    item->SetClassName(className);
    auto byDefault = _defaults.find(className);
    // A name without a default starts from 0.
    item->Init(byDefault == _defaults.end() ? 0 : byDefault->second, UniqueKey());
    if (auto bounds = _bounds.find(className); bounds != _bounds.end())
        item->SetBounds(bounds->second.first, bounds->second.second);
    return *_stash.emplace(className, std::move(item)).first->second;
}

// The default is read only when Item creates the item, so setting it later does not change an
// existing amount.
void Inventory::SetDefault(const std::string& className, int amount) {
    // emplace leaves an existing entry untouched and reports false, which triggers the check.
    engine::Check(_defaults.emplace(className, amount).second,
                  "the inventory already has a default for " + className);
}

void Inventory::Transfer(const std::string& className, Inventory& other) {
    InventoryItem& mine = Item(className, [] { return std::make_unique<InventoryItem>(); });
    InventoryItem& theirs = other.Item(className, [] { return std::make_unique<InventoryItem>(); });
    theirs.AddAmount(mine.Amount());
    mine.SetAmount(0);
}

void Inventory::TransferAll(Inventory& other) {
    // Names are copied first so that no iterator into _stash is held while Transfer runs.
    std::vector<std::string> names;
    for (const auto& [name, item] : _stash) names.push_back(name);
    for (const auto& name : names) Transfer(name, other);
}

}  // namespace codebase
