/*
 * Searches a grid with A*, keeping one Node per cell in a vector that shares the grid's flat
 * indexing. FindPath repeatedly takes the cheapest open node, closes it and improves its
 * neighbours, until the end cell is taken or nothing is open. TracePath then follows the
 * predecessor links back from the end.
 */
#include "codebase/grid/GridPathfinder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/core/Error.h"

namespace codebase::GridPathfinder {

namespace {

struct Node {
    // The largest int stands for not reached yet, so the first route found to a cell is accepted.
    int g = INT_MAX;
    int h = 0;
    int f = 0;
    int previous = -1;  // flat index of the predecessor
    bool isAvoided = false;
    bool isOpen = false;
    bool isClosed = false;
};

// The open node with the smallest f; the earliest in the list wins a tie.
size_t CheapestOpen(const std::vector<int>& open, const std::vector<Node>& nodes) {
    // The list must not be empty; FindPath's loop condition ensures that.
    size_t best = 0;
    for (size_t i = 1; i < open.size(); ++i)
        if (nodes[open[i]].f < nodes[open[best]].f) best = i;
    return best;
}

std::vector<BaseCell*> TracePath(const BaseGrid3D& grid, const std::vector<Node>& nodes, int end) {
    std::vector<BaseCell*> path;
    // The start keeps previous at -1, which ends the walk; the links run from end to start, hence
    // the reversal.
    for (int at = end; at != -1; at = nodes[at].previous)
        path.push_back(grid.CellMatrix()[at].get());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

int GetDistanceCost(Vec3Int a, Vec3Int b) {
    int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y), dz = std::abs(a.z - b.z);
    // From (0, 0, 0) to (2, 0, 3) this is 10 * (2 + 3) + 14 * 0 = 50, and to (1, 1, 0) it is 10 *
    // (0 + 1) + 14 * (1 + 0) = 24.
    return 10 * (std::abs(dx - dy) + std::abs(dy - dz)) +
           14 * (std::min(dx, dy) + std::min(dy, dz));
}

std::vector<BaseCell*> FindPath(const BaseGrid3D& grid, BaseCell& startCell, BaseCell& endCell,
                                bool diagonalAllowed, const AvoidCondition& avoidCondition) {
    engine::Check(&startCell.Grid() == &grid && &endCell.Grid() == &grid,
                  "GridPathfinder::FindPath: the cells belong to another grid");
    const auto& cells = grid.CellMatrix();
    std::vector<Node> nodes(cells.size());
    // The condition is asked once per cell before the search, the start included, though the
    // start's flag is never read because the start is closed before its neighbours are looked at.
    if (avoidCondition)
        for (size_t i = 0; i < cells.size(); ++i) nodes[i].isAvoided = avoidCondition(*cells[i]);

    const Vec3Int endIndex = endCell.Index();
    const int start = grid.FlatIndex(startCell.Index());
    const int end = grid.FlatIndex(endIndex);
    nodes[start].g = 0;
    nodes[start].h = GetDistanceCost(startCell.Index(), endIndex);
    nodes[start].f = nodes[start].h;
    nodes[start].isOpen = true;
    std::vector<int> open{start};

    while (!open.empty()) {
        size_t pick = CheapestOpen(open, nodes);
        int current = open[pick];
        // The end is tested when taken from the list, not when first found, so a cheaper route can
        // still replace its predecessor while it waits.
        if (current == end) return TracePath(grid, nodes, end);
        // Erasing in place keeps the remaining nodes in the order they were found, which the tie
        // rule in CheapestOpen relies on.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
        nodes[current].isOpen = false;
        nodes[current].isClosed = true;

        const BaseCell& currentCell = *cells[current];
        for (BaseCell* neighborCell : grid.GetNeighbors(currentCell, diagonalAllowed)) {
            int neighbor = grid.FlatIndex(neighborCell->Index());
            Node& node = nodes[neighbor];
            if (node.isClosed) continue;
            if (node.isAvoided) {
                // Closing an avoided cell without opening it means later visits skip it at the
                // first test.
                node.isClosed = true;
                continue;
            }
            int g = nodes[current].g + GetDistanceCost(currentCell.Index(), neighborCell->Index());
            // A route of equal cost is dropped too, so the first one found stays.
            if (g >= node.g) continue;
            node.previous = current;
            node.g = g;
            node.h = GetDistanceCost(neighborCell->Index(), endIndex);
            node.f = g + node.h;
            // A node already open keeps its place in the list; its lower f is read from nodes at
            // the next pick.
            if (!node.isOpen) {
                node.isOpen = true;
                open.push_back(neighbor);
            }
        }
    }
    return {};
}

}  // namespace codebase::GridPathfinder
