#pragma once
// One position of a grid: its index, its world centre and size, and the items that other
// objects register on it, at most one per type. A board cell registers itself as an occupying
// item; the level editor adds and removes a marker. Items are not owned by the cell.
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "codebase/grid/Vec3Int.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"

namespace codebase {

class BaseGrid3D;

class BaseCell {
public:
    engine::Event<std::type_index> OnItemAdded;    // after the item is in place
    engine::Event<std::type_index> OnItemRemoved;  // after the item is gone

    BaseCell(const BaseCell&) = delete;
    BaseCell& operator=(const BaseCell&) = delete;

    Vec3Int Index() const { return _index; }  // position in the grid's cell matrix
    BaseGrid3D& Grid() const { return *_grid; }
    engine::Vec3 Position() const { return _position; }  // world centre
    engine::Vec3 Size() const { return _size; }          // the grid's gap

    // Registers `item` as this cell's item of type T. A second item of the same type is a
    // programming error, and so is a null item.
    template <class T>
    void AddItem(T* item, bool isOccupying) {
        static_assert(!std::is_const_v<T>, "items are registered by mutable pointer");
        AddItem(typeid(T), item, isOccupying);
    }
    // The item of type T; asking for a type the cell does not hold is a programming error.
    template <class T>
    T* GetItem() const {
        return static_cast<T*>(GetItem(typeid(T)));
    }
    template <class T>
    bool HasItem() const {
        return Find(typeid(T)) != nullptr;
    }
    // Takes the item of type T away; false (and no event) when there was none.
    template <class T>
    bool RemoveItem() {
        return RemoveItem(typeid(T));
    }

    bool IsEmpty() const { return _items.empty(); }
    bool IsOccupied() const;  // some item occupies the cell

private:
    friend class BaseGrid3D;
    BaseCell(BaseGrid3D& grid, Vec3Int index, engine::Vec3 position, engine::Vec3 size)
        : _index(index), _grid(&grid), _position(position), _size(size) {}

    struct Item {
        std::type_index type;
        void* item;
        bool isOccupying;
    };
    void AddItem(std::type_index type, void* item, bool isOccupying);
    void* GetItem(std::type_index type) const;
    bool RemoveItem(std::type_index type);
    const Item* Find(std::type_index type) const;

    Vec3Int _index;
    BaseGrid3D* _grid;
    engine::Vec3 _position;
    engine::Vec3 _size;
    std::vector<Item> _items;  // registration order
};

}  // namespace codebase
