#pragma once
// A keyed store of counters, one per item class (an empty marker class derived from
// InventoryItem). Items are made on first use with the default registered for their class. A
// persistent inventory stores every counter under its own class name as owner key.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "codebase/container/BaseService.h"
#include "codebase/container/TypeName.h"
#include "codebase/inventory/InventoryItem.h"

namespace codebase {

class Inventory : public BaseService {
public:
    template <class T>
    InventoryItem& GetItem() {
        static_assert(std::is_base_of_v<InventoryItem, T>, "inventory items derive from InventoryItem");
        return Item(TypeName<T>(), [] { return std::make_unique<T>(); });
    }
    template <class T>
    int GetAmount() {
        return GetItem<T>().Amount();
    }
    template <class T>
    void SetAmount(int amount) {
        GetItem<T>().SetAmount(amount);
    }
    // A negative amount subtracts; nothing keeps a counter from going below 0. The sum
    // saturates at the item's bounds (by default the ends of 32 bits) instead of wrapping.
    template <class T>
    void AddAmount(int amount) {
        GetItem<T>().AddAmount(amount);
    }
    // Registering a class's default twice is a programming error.
    template <class T>
    void SetDefault(int amount) {
        SetDefault(TypeName<T>(), amount);
    }
    // Bounds of the class's amount (InventoryItem::SetBounds); registered before first use.
    template <class T>
    void SetBounds(int lowest, int highest) {
        _bounds[TypeName<T>()] = {lowest, highest};
    }
    template <class T>
    bool GetState() {
        return GetAmount<T>() > 0;
    }
    template <class T>
    void SetState(bool state) {
        SetAmount<T>(state ? 1 : 0);
    }
    template <class T>
    void Delete() {
        GetItem<T>().Delete();
    }
    template <class T>
    void DeleteAll() {
        SetAmount<T>(0);
    }
    template <class T>
    void SubscribeChange(std::function<void(int)> callback) {
        GetItem<T>().OnChange.Add(std::move(callback));
    }
    template <class T>
    void SubscribeIncrease(std::function<void()> callback) {
        GetItem<T>().OnIncrease.Add(std::move(callback));
    }
    template <class T>
    void SubscribeDecrease(std::function<void()> callback) {
        GetItem<T>().OnDecrease.Add(std::move(callback));
    }
    // Moves the whole amount into `other`; this one becomes 0.
    template <class T>
    void Transfer(Inventory& other) {
        Transfer(TypeName<T>(), other);
    }
    void TransferAll(Inventory& other);

    // The owner key of stored items: this inventory's class name when persistent, else "".
    std::string UniqueKey() const;
    bool IsPersistent() const { return _isPersistent; }

protected:
    void SetPersistent(bool persistent) { _isPersistent = persistent; }
    // A fresh, empty stash and default table (an inventory's Init starts with this).
    void ResetTables();

private:
    using Factory = std::function<std::unique_ptr<InventoryItem>()>;
    InventoryItem& Item(const std::string& className, const Factory& make);
    void SetDefault(const std::string& className, int amount);
    void Transfer(const std::string& className, Inventory& other);

    bool _isPersistent = false;
    std::map<std::string, std::unique_ptr<InventoryItem>> _stash;
    std::map<std::string, int> _defaults;
    std::map<std::string, std::pair<int, int>> _bounds;
};

}  // namespace codebase
