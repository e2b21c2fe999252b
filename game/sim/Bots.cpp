#include "game/sim/Bots.h"

#include <algorithm>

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

int MergeSize(const GridService& grid, const ReplayMove& move) {
    const HexTileBase* from = grid.GetTileBase(move.from);
    const HexTileBase* to = grid.GetTileBase(move.to);
    const int colour = from->TopTile()->ColorIndex();
    std::vector<const HexTileBase*> seen = {from, to};
    std::vector<const HexTileBase*> open = {to};
    int gathered = TopRun(*from);
    while (!open.empty()) {
        const HexTileBase* cell = open.back();
        open.pop_back();
        for (const HexTileBase* next : cell->Neighbors()) {
            if (next->IsEmpty() || next->TopTile()->ColorIndex() != colour) continue;
            if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
            seen.push_back(next);
            open.push_back(next);
            gathered += TopRun(*next);
        }
    }
    return gathered;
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
    std::vector<ReplayMove> best;
    int bestSize = -1;
    for (const ReplayMove& move : moves) {
        const int size = MergeSize(grid, move);
        if (size > bestSize) {
            bestSize = size;
            best.clear();
        }
        if (size == bestSize) best.push_back(move);
    }
    return Pick(best);
}

std::unique_ptr<Bot> MakeBot(BotKind kind, int seed) {
    if (kind == BotKind::Random) return std::make_unique<RandomBot>(seed);
    return std::make_unique<GreedyBot>(seed);
}

}  // namespace game
