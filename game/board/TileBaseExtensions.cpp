/*
 * Works out how a connected region of one top colour drains into a single cell, and flips outline,
 * rig-collision and ghost switches across a stack. GetSameColorNeighborGroup gathers the region,
 * SelectBaseToCollectTiles picks the target, and GetTransitionData turns both into ordered hops
 * from the paths GetUniquePaths keeps. The results are plans made of cell pointers, so they hold
 * only while the stacks stay as they were.
 */
#include "game/board/TileBaseExtensions.h"

#include <algorithm>

#include "codebase/grid/GridPathfinder.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/TileUtility.h"

namespace game::TileBaseExtensions {

namespace {

bool Holds(const std::vector<HexTileBase*>& cells, const HexTileBase* cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

int TopColor(const TileHolder& tileBase) {
    return tileBase.TopTile()->ColorIndex();
}

// `group` doubles as the visited set: a cell is pushed before its own neighbours are explored, so
// two adjacent cells cannot call each other forever.
void CollectGroup(HexTileBase& cell, int color, Group& group) {
    for (HexTileBase* neighbor : cell.Neighbors()) {
        // IsEmpty comes before TopColor because TopTile checks that the stack is not empty.
        if (Holds(group, neighbor) || neighbor->IsEmpty() || TopColor(*neighbor) != color) continue;
        group.push_back(neighbor);
        CollectGroup(*neighbor, color, group);
    }
}

Path FindPathInGroup(HexTileBase& start, const HexTileBase& target, const Group& group) {
    // True for a grid cell with no HexTileBase or with one outside the group; HasItem goes first
    // so that GetItem runs only where there is an item.
    auto outsideGroup = [&group](const codebase::BaseCell& cell) {
        return !cell.HasItem<HexTileBase>() || !Holds(group, cell.GetItem<HexTileBase>());
    };
    Path path;
    for (codebase::BaseCell* cell : codebase::GridPathfinder::FindPath(
             start.Cell()->Grid(), *start.Cell(), *target.Cell(), true, outsideGroup))
        path.push_back(cell->GetItem<HexTileBase>());
    return path;
}

// The first path of `paths` other than paths[except] that contains `cell`, or -1.
int FindOtherPathWith(const std::vector<Path>& paths, size_t except, const HexTileBase* cell) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (i != except && Holds(paths[i], cell)) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<HexTile*> GetSameColorTopTiles(const TileHolder& tileBase) {
    const std::vector<HexTile*>& tiles = tileBase.HoldingTiles();
    if (tiles.empty()) return {};
    // Colours 1, 2, 2 from the bottom: `first` starts at 2, drops to 1 and stops at the change of
    // colour, giving the upper two tiles. An empty stack has returned already, as size() - 1 would
    // wrap around.
    size_t first = tiles.size() - 1;
    while (first > 0 && tiles[first - 1]->ColorIndex() == tiles[first]->ColorIndex()) --first;
    return {tiles.begin() + static_cast<std::ptrdiff_t>(first), tiles.end()};
}

void SetOutlineEnabled(const TileHolder& tileBase, bool value) {
    for (HexTile* tile : tileBase.HoldingTiles()) tile->SetOutlineEnabled(value);
}

// The stack is the ignore group of its tiles' rig colliders, so the switch is linear in the
// tiles however tall the stack is.
void SetJellyCollidableWithItself(const TileHolder& tileBase, bool value) {
    for (HexTile* tile : tileBase.HoldingTiles())
        TileUtility::SetJellyIgnoreGroup(*tile, value ? nullptr : &tileBase);
}

void SetGhost(const TileHolder& tileBase, bool value) {
    for (HexTile* tile : tileBase.HoldingTiles()) TileUtility::SetGhost(*tile, value);
}

Group GetSameColorNeighborGroup(HexTileBase& tileBase) {
    if (tileBase.IsEmpty()) return {};
    Group group{&tileBase};
    CollectGroup(tileBase, TopColor(tileBase), group);
    return group;
}

HexTileBase* SelectBaseToCollectTiles(const Group& sameColorGroup) {
    if (sameColorGroup.empty()) return nullptr;
    auto runOf = [](const HexTileBase& cell) {
        return static_cast<int>(GetSameColorTopTiles(cell).size());
    };
    HexTileBase* candidate = sameColorGroup.front();
    int candidateRun = runOf(*candidate);
    bool candidatePure = candidateRun == candidate->TileCount();
    for (size_t i = 1; i < sameColorGroup.size(); ++i) {
        HexTileBase* cell = sameColorGroup[i];
        if (cell->IsEmpty()) continue;
        int run = runOf(*cell);
        bool pure = run == cell->TileCount();
        // Mixed with run 3, pure with 2, pure with 4, mixed with 5: the second wins by being pure,
        // the third by its longer run, and the fourth cannot displace a pure candidate.
        bool replaces = candidatePure ? pure && run > candidateRun : pure || run > candidateRun;
        if (!replaces) continue;
        candidate = cell;
        candidateRun = run;
        candidatePure = pure;
    }
    return candidate;
}

std::vector<Path> GetUniquePaths(const Group& group, const HexTileBase& target) {
    std::vector<Path> paths;
    for (HexTileBase* cell : group)
        if (cell != &target) paths.push_back(FindPathInGroup(*cell, target, group));
    // Going backwards keeps the indices still to visit valid after an erase. For paths A-B-T and
    // B-T, the second goes because B lies on the first, while A lies on no other path and stays.
    for (size_t i = paths.size(); i-- > 0;) {
        if (paths[i].empty() || FindOtherPathWith(paths, i, paths[i].front()) >= 0)
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return paths;
}

// Paths A-C-T and B-C-T give A to C, B to C, C to T: after the first hop the walk switches to B's
// path, which brings its run to C before leaving it.
std::vector<Transition> GetTransitionData(const Group& group, const HexTileBase& target) {
    std::vector<Path> paths = GetUniquePaths(group, target);
    std::vector<Transition> transitions;
    size_t current = 0;
    while (!paths.empty()) {
        Path& path = paths[current];
        if (path.size() < 2) {  // a path of its target alone carries nothing
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(current));
            current = 0;
            continue;
        }
        transitions.emplace_back(path[0], path[1]);
        // The path now starts at the cell just reached, so its front is where the carried run
        // lies.
        path.erase(path.begin());
        // Arrival is tested before joining: the target ends the other paths too and would
        // otherwise count as a meeting point.
        if (path.size() < 2) {
            paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(current));
            current = 0;
            continue;
        }
        int joined = FindOtherPathWith(paths, current, path.front());
        if (joined < 0) continue;
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(current));
        // The erase shifted later paths down by one: from 0, joined path 2 is now at 1; from 2,
        // joined path 0 keeps its index.
        current = static_cast<size_t>(joined) > current ? static_cast<size_t>(joined) - 1
                                                        : static_cast<size_t>(joined);
    }
    return transitions;
}

int SameColorNeighborTileCount(const HexTileBase& tileBase) {
    int count = 0;
    for (const HexTileBase* neighbor : tileBase.Neighbors()) {
        if (neighbor->IsEmpty()) continue;
        if (!tileBase.IsEmpty() && TopColor(*neighbor) == TopColor(tileBase)) continue;
        count += static_cast<int>(GetSameColorTopTiles(*neighbor).size());
    }
    return count;
}

}  // namespace game::TileBaseExtensions
