#pragma once
// Queries and switches over whole stacks. The group and path queries decide how a resolution
// settles a region of same-coloured tops: which cells take part (a depth-first group in
// neighbour order), which cell collects, and the hops, from cell to neighbouring cell, that
// carry every other cell's top run there. All of them read stacks and change nothing.
#include <utility>
#include <vector>

namespace game {

class HexTile;
class HexTileBase;
class TileHolder;

namespace TileBaseExtensions {

using Group = std::vector<HexTileBase*>;
using Path = std::vector<HexTileBase*>;  // its start first, the target last
// The top run of `first` goes onto `second`, a neighbour.
using Transition = std::pair<HexTileBase*, HexTileBase*>;

// The top tile and every tile directly below it of the same colour code, bottom first; empty
// for an empty stack. Special codes form runs like any other.
std::vector<HexTile*> GetSameColorTopTiles(const TileHolder& tileBase);
void SetOutlineEnabled(const TileHolder& tileBase, bool value);
// Rig collisions between every two tiles of the stack (not within one tile).
void SetJellyCollidableWithItself(const TileHolder& tileBase, bool value);
void SetGhost(const TileHolder& tileBase, bool value);

// The cells connected to `tileBase` through neighbours whose top colour is its top colour,
// depth first in neighbour order, `tileBase` first; empty for an empty cell.
Group GetSameColorNeighborGroup(HexTileBase& tileBase);
// The cell that collects: a pure stack (one colour throughout) beats a mixed one, then a
// longer top run beats a shorter one; on a tie the earlier cell in the group stays.
HexTileBase* SelectBaseToCollectTiles(const Group& sameColorGroup);
// One path per group cell to `target` through group cells, in group order, leaving out every
// cell that lies on another cell's path.
std::vector<Path> GetUniquePaths(const Group& group, const HexTileBase& target);
// The hops in the order they are made: a run merges into a cell of another path only once that
// path has brought its own tiles there, and then travels on along it. `group` holds two cells
// or more, connected through group cells.
std::vector<Transition> GetTransitionData(const Group& group, const HexTileBase& target);
// The sum of the top runs of the neighbours whose top colour differs from the cell's (empty
// neighbours add 0, same-coloured ones are left out). An empty cell has no colour, so every
// non-empty neighbour counts.
int SameColorNeighborTileCount(const HexTileBase& tileBase);

}  // namespace TileBaseExtensions
}  // namespace game
