/*
 * Keeps the ordered list of a stack's tiles and computes where a tile at a given level stands.
 * Additions and removals change the list first and raise their event afterwards, so listeners see
 * the finished stack. Heights are recomputed from the colours of the tiles below on each call,
 * with nothing cached.
 */
#include "game/board/TileHolder.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "game/board/HexTile.h"
#include "game/level/ColorCodes.h"
#include "game/spawn/HexTileManager.h"

namespace game {

HexTile* TileHolder::TopTile() const {
    engine::Check(!_holdingTiles.empty(), "TileHolder::TopTile: the stack is empty");
    return _holdingTiles.back();
}

HexTile* TileHolder::BottomTile() const {
    engine::Check(!_holdingTiles.empty(), "TileHolder::BottomTile: the stack is empty");
    return _holdingTiles.front();
}

bool TileHolder::Contains(const HexTile* tile) const {
    return std::find(_holdingTiles.begin(), _holdingTiles.end(), tile) != _holdingTiles.end();
}

void TileHolder::AddTile(HexTile* tile) {
    engine::Check(tile != nullptr, "TileHolder::AddTile needs a tile");
    _holdingTiles.push_back(tile);
    OnTileAdded.Raise(tile);
}

void TileHolder::InsertTile(HexTile* tile, int index) {
    engine::Check(tile != nullptr, "TileHolder::InsertTile needs a tile");
    // An index equal to TileCount() is allowed and puts the tile on top.
    engine::Check(index >= 0 && index <= TileCount(), "TileHolder::InsertTile: no such index");
    _holdingTiles.insert(_holdingTiles.begin() + index, tile);
    OnTileAdded.Raise(tile);
}

void TileHolder::RemoveTile(HexTile* tile) {
    auto found = std::find(_holdingTiles.begin(), _holdingTiles.end(), tile);
    if (found == _holdingTiles.end()) return;
    _holdingTiles.erase(found);
    OnTileRemoved.Raise(tile);
}

engine::Vec3 TileHolder::GetTopPlacePoint(int colorIndex) const {
    // TileCount() is one past the top index, so all held tiles count as lying below.
    return GetPlacePositionForIndex(TileCount(), colorIndex);
}

void TileHolder::ClearTiles() {
    while (!_holdingTiles.empty()) RemoveTile(_holdingTiles.back());
}

engine::Vec3 TileHolder::GetPlacePositionForIndex(int index, int colorIndex) const {
    engine::Check(placePoint != nullptr, "TileHolder: the holder has no place point");
    const float slot = HexTileManager::TileHeight;
    float height = slot / 2;
    for (int i = 0; i < index; ++i) {
        // The range test comes first, so an index beyond the top never reads outside the list.
        bool special = i < TileCount() && IsSpecialColor(_holdingTiles[i]->ColorIndex());
        height += special ? 2 * slot : slot;
    }
    // With an ordinary tile under a special one, index 2 gives 0.5 + 1 + 2 = 3.5 slots for an
    // ordinary tile and 4 for a special one.
    if (IsSpecialColor(colorIndex)) height += slot / 2;
    return placePoint->Position() + engine::Vec3::Up() * height;
}

}  // namespace game
