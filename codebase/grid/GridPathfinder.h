#pragma once
// A* over a grid's cells. Ties between equally good cells go to the one found first, and cells
// are found in neighbour order, so the same grid always gives the same path.
#include <vector>

#include "codebase/grid/BaseGrid3D.h"

namespace codebase::GridPathfinder {

// The cost of going from index a to index b, with absolute differences dx, dy, dz:
// 10 * (|dx - dy| + |dy - dz|) + 14 * (min(dx, dy) + min(dy, dz)). In a one-high grid that is
// 10 * (dx + dz): a step along an axis costs 10, a diagonal-index step 20.
int GetDistanceCost(Vec3Int a, Vec3Int b);

// The cheapest path from startCell to endCell through cells the avoid condition does not hold
// for, walking GetNeighbors (diagonals when `diagonalAllowed`): start first and end last, both
// included, so a cell to itself is that one cell. Empty when no path exists. The start cell is
// never tested against the avoid condition; an avoided end cell cannot be reached.
std::vector<BaseCell*> FindPath(const BaseGrid3D& grid, BaseCell& startCell, BaseCell& endCell,
                                bool diagonalAllowed, const AvoidCondition& avoidCondition = {});

}  // namespace codebase::GridPathfinder
