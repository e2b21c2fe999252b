#pragma once
// The physics layers of the board. A press casts against the tiles' own colliders, the landing
// test of a carried stack against the cells'; the jelly rigs sit on a layer nothing casts at.
#include <cstdint>

#include "engine/physics/Physics.h"

namespace game {

inline constexpr int TileLayer = 8;      // HexTile::tileCollider
inline constexpr int TileBaseLayer = 9;  // HexTileBase::hexCollider
inline constexpr int JellyLayer = 10;    // JellyTile::rigColliders

inline constexpr uint32_t TileLayerMask = engine::Physics::LayerBit(TileLayer);
inline constexpr uint32_t TileBaseLayerMask = engine::Physics::LayerBit(TileBaseLayer);

}  // namespace game
