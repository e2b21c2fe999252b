#include "game/sim/Bots.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/level/ColorCodes.h"

namespace game {

namespace {

bool IsMovable(const HexTileBase& cell) {
    return !cell.IsEmpty() && cell.BottomTile()->ColorIndex() != ImmovableBallColor;
}

bool IsFree(const HexTileBase& cell) {
    return cell.IsEmpty() && cell.IsPlaceable() && !cell.IsPreviewing();
}

// As many as TileBaseExtensions::GetSameColorTopTiles gives, counted where they lie: the greedy
// bot asks for every legal drop.
int TopRun(const HexTileBase& cell) {
    const std::vector<HexTile*>& tiles = cell.HoldingTiles();
    if (tiles.empty()) return 0;
    size_t first = tiles.size() - 1;
    while (first > 0 && tiles[first - 1]->ColorIndex() == tiles[first]->ColorIndex()) --first;
    return static_cast<int>(tiles.size() - first);
}

}  // namespace

std::vector<ReplayMove> LegalMoves(const GridService& grid) {
    std::vector<ReplayMove> moves;
    const std::vector<HexTileBase*>& cells = grid.TileBaseList();
    for (const HexTileBase* from : cells) {
        if (!IsMovable(*from)) continue;
        for (const HexTileBase* to : cells)
            if (IsFree(*to)) moves.push_back({from->Cell()->Index(), to->Cell()->Index()});
    }
    return moves;
}

namespace {

// The merges of one source stack: the same-coloured tops a target can join are whole groups of
// neighbouring cells (the source left out), so the groups are found once for all its targets.
class SourceGroups {
public:
    // `target`, when given, is left out too (a drop's target is empty and joins nothing anyway).
    SourceGroups(const std::vector<HexTileBase*>& cells, const HexTileBase& from,
                 const HexTileBase* target = nullptr)
        : _run(TopRun(from)) {
        auto joins = [&](const HexTileBase* cell) {
            return cell != &from && cell != target && Joins(*cell, from);
        };
        std::vector<const HexTileBase*> open;
        for (const HexTileBase* start : cells) {
            if (!joins(start) || _group.count(start)) continue;
            const int group = static_cast<int>(_gathered.size());
            _gathered.push_back(0);
            _group[start] = group;
            open.push_back(start);
            while (!open.empty()) {
                const HexTileBase* cell = open.back();
                open.pop_back();
                _gathered[group] += TopRun(*cell);
                for (const HexTileBase* next : cell->Neighbors())
                    if (joins(next) && _group.emplace(next, group).second) open.push_back(next);
            }
        }
    }

    // Whether the cell's top is of the source's colour.
    static bool Joins(const HexTileBase& cell, const HexTileBase& from) {
        return !cell.IsEmpty() && cell.TopTile()->ColorIndex() == from.TopTile()->ColorIndex();
    }

    // The source's run and every group next to the target, each once.
    int MergeOnto(const HexTileBase& to) const {
        int gathered = _run;
        // A hex cell has six neighbours: the groups met so far fit on the stack.
        constexpr size_t Kept = 6;
        int kept[Kept];
        size_t keptCount = 0;
        std::vector<int> more;
        auto met = [&](int group) {
            return std::find(kept, kept + keptCount, group) != kept + keptCount ||
                   std::find(more.begin(), more.end(), group) != more.end();
        };
        for (const HexTileBase* next : to.Neighbors()) {
            auto found = _group.find(next);
            if (found == _group.end() || met(found->second)) continue;
            if (keptCount < Kept)
                kept[keptCount++] = found->second;
            else
                more.push_back(found->second);
            gathered += _gathered[static_cast<size_t>(found->second)];
        }
        return gathered;
    }

private:
    int _run;
    std::unordered_map<const HexTileBase*, int> _group;  // a joining cell -> its group
    std::vector<int> _gathered;                          // per group: its cells' top runs
};

// The moves' cells, each looked up about once: the legal moves pair each source in turn with
// the same run of free cells.
class MoveCells {
public:
    explicit MoveCells(const GridService& grid) : _grid(grid) {}
    const HexTileBase* Source(codebase::Vec3Int at) {
        if (!_source || !(at == _sourceAt)) {
            _source = _grid.GetTileBase(at);
            _sourceAt = at;
            _next = 0;
        }
        return _source;
    }
    // The target of a move of the source last asked for.
    const HexTileBase* Target(codebase::Vec3Int at) {
        const size_t i = _next++;
        if (i < _targets.size() && _targets[i].first == at) return _targets[i].second;
        const HexTileBase* cell = _grid.GetTileBase(at);
        if (i < _targets.size())
            _targets[i] = {at, cell};
        else
            _targets.emplace_back(at, cell);
        return cell;
    }

private:
    const GridService& _grid;
    const HexTileBase* _source = nullptr;
    codebase::Vec3Int _sourceAt;
    std::vector<std::pair<codebase::Vec3Int, const HexTileBase*>> _targets;
    size_t _next = 0;
};

}  // namespace

std::vector<int> MergeSizes(const GridService& grid, const std::vector<ReplayMove>& moves) {
    std::vector<int> sizes;
    sizes.reserve(moves.size());
    const HexTileBase* from = nullptr;
    std::optional<SourceGroups> groups;
    MoveCells cells(grid);
    for (const ReplayMove& move : moves) {
        const HexTileBase* source = cells.Source(move.from);
        const HexTileBase* target = cells.Target(move.to);
        if (target != source && SourceGroups::Joins(*target, *source)) {
            // No drop, a target of the colour: it is left out of the groups as well.
            sizes.push_back(SourceGroups(grid.TileBaseList(), *source, target).MergeOnto(*target));
            continue;
        }
        if (source != from) groups.emplace(grid.TileBaseList(), *source);
        from = source;
        sizes.push_back(groups->MergeOnto(*target));
    }
    return sizes;
}

int MergeSize(const GridService& grid, const ReplayMove& move) {
    return MergeSizes(grid, {move}).front();
}

std::optional<BotKind> ParseBotKind(const std::string& name) {
    if (name == "random") return BotKind::Random;
    if (name == "greedy") return BotKind::Greedy;
    return std::nullopt;
}

const char* BotKindName(BotKind kind) {
    return kind == BotKind::Random ? "random" : "greedy";
}

const ReplayMove& Bot::Pick(const std::vector<ReplayMove>& moves) {
    return moves[static_cast<size_t>(_random.Next(0, static_cast<int32_t>(moves.size())))];
}

ReplayMove RandomBot::Choose(const GridService&, const std::vector<ReplayMove>& moves) {
    return Pick(moves);
}

ReplayMove GreedyBot::Choose(const GridService& grid, const std::vector<ReplayMove>& moves) {
    const std::vector<int> sizes = MergeSizes(grid, moves);
    std::vector<ReplayMove> best;
    int bestSize = -1;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (sizes[i] > bestSize) {
            bestSize = sizes[i];
            best.clear();
        }
        if (sizes[i] == bestSize) best.push_back(moves[i]);
    }
    return Pick(best);
}

std::unique_ptr<Bot> MakeBot(BotKind kind, int seed) {
    if (kind == BotKind::Random) return std::make_unique<RandomBot>(seed);
    return std::make_unique<GreedyBot>(seed);
}

}  // namespace game
