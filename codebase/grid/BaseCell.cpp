/*
 * Stores a cell's items as type-erased pointers tagged with their type, and searches them
 * linearly. Adding and removing both change the list first and raise the event afterwards, so a
 * handler already sees the new state.
 */
#include "codebase/grid/BaseCell.h"

#include <algorithm>
#include <string>

#include "engine/core/Error.h"

namespace codebase {

bool BaseCell::IsOccupied() const {
    return std::any_of(_items.begin(), _items.end(), [](const Item& i) { return i.isOccupying; });
}

void BaseCell::AddItem(std::type_index type, void* item, bool isOccupying) {
    engine::Check(item != nullptr, "BaseCell::AddItem: the item is null");
    // One item per type is what lets GetItem and RemoveItem stop at the first match.
    engine::Check(Find(type) == nullptr, [&] {
        return std::string("BaseCell::AddItem: the cell already holds an item of type ") +
               type.name();
    });
    _items.push_back({type, item, isOccupying});
    OnItemAdded.Raise(type);
}

void* BaseCell::GetItem(std::type_index type) const {
    const Item* found = Find(type);
    engine::Check(found != nullptr, [&] {
        return std::string("BaseCell::GetItem: the cell holds no item of type ") + type.name();
    });
    // The template wrapper casts this back to T, which is sound because AddItem stored it under
    // typeid(T).
    return found->item;
}

bool BaseCell::RemoveItem(std::type_index type) {
    auto it =
        std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.type == type; });
    if (it == _items.end()) return false;
    _items.erase(it);
    OnItemRemoved.Raise(type);
    return true;
}

const BaseCell::Item* BaseCell::Find(std::type_index type) const {
    for (const Item& i : _items)
        if (i.type == type) return &i;
    return nullptr;
}

}  // namespace codebase
