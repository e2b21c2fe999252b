#pragma once
// A stack of tiles on a holder: index 0 is the bottom tile, the last the top. Tiles stand at
// place positions counted up from `placePoint`, one slot each, a double slot for a special tile.
// The stack only keeps the order; which holder a tile belongs to is TileUtility's business.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class HexTile;

class TileHolder : public engine::Behaviour {
public:
    engine::Event<HexTile*> OnTileAdded;    // after the tile is in the stack
    engine::Event<HexTile*> OnTileRemoved;  // after the tile has left it

    engine::Transform* placePoint = nullptr;  // the foot of the stack (scene)

    const std::vector<HexTile*>& HoldingTiles() const { return _holdingTiles; }
    int TileCount() const { return static_cast<int>(_holdingTiles.size()); }
    bool IsEmpty() const { return _holdingTiles.empty(); }
    // The top and bottom tiles of an empty stack are programming errors.
    HexTile* TopTile() const;
    HexTile* BottomTile() const;
    bool Contains(const HexTile* tile) const;

    virtual void AddTile(HexTile* tile);
    // Not used by the game; an index past the top is a programming error.
    virtual void InsertTile(HexTile* tile, int index);
    // Takes the tile out and raises OnTileRemoved; a tile that is not here: nothing happens.
    virtual void RemoveTile(HexTile* tile);
    // Where a tile of `colorIndex` put on top would stand.
    virtual engine::Vec3 GetTopPlacePoint(int colorIndex) const;
    // Every tile out, from the top down, each through RemoveTile.
    void ClearTiles();

    // Where a tile of `colorIndex` stands at `index`: half an ordinary slot above the place
    // point, plus a slot for every ordinary tile below and two for every special one (a slot
    // above the top counts as ordinary), plus half a slot more for a special tile.
    engine::Vec3 GetPlacePositionForIndex(int index, int colorIndex) const;

private:
    std::vector<HexTile*> _holdingTiles;  // bottom first
};

}  // namespace game
