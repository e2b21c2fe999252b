#pragma once
// The simulator's players. Each picks the next drop on the board as it stands, from the drops a
// player could make now; both draw from a generator of their own, seeded per run, so a run
// repeats exactly and the game's cosmetic draws never change a bot's choice.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codebase/random/SeededRandom.h"
#include "game/sim/Replay.h"

namespace game {

class GridService;

// Every drop that can be made now: each movable stack (it has tiles and no ball at its bottom)
// onto each free cell (empty, placeable, reserved by no preview), in board order.
std::vector<ReplayMove> LegalMoves(const GridService& grid);

// The tiles a drop would gather at once: the dropped stack's top run plus the top runs of the
// cells that join it through same-coloured tops, starting from the target's neighbours (the
// source, empty by then, left out). A drop that joins nothing gathers its own run only.
int MergeSize(const GridService& grid, const ReplayMove& move);
// MergeSize of every move, in order, worked out together: a source's groups once for all its
// targets.
std::vector<int> MergeSizes(const GridService& grid, const std::vector<ReplayMove>& moves);

enum class BotKind { Random, Greedy };

// "random" or "greedy"; none for another name.
std::optional<BotKind> ParseBotKind(const std::string& name);
const char* BotKindName(BotKind kind);

class Bot {
public:
    explicit Bot(int seed) : _random(seed) {}
    virtual ~Bot() = default;
    // One of `moves` (drops that can be made on `grid` now, not empty).
    virtual ReplayMove Choose(const GridService& grid, const std::vector<ReplayMove>& moves) = 0;

protected:
    // One of `moves`, uniformly; `moves` is not empty.
    const ReplayMove& Pick(const std::vector<ReplayMove>& moves);

private:
    codebase::SeededRandom _random;
};

// A uniformly random drop.
class RandomBot final : public Bot {
public:
    using Bot::Bot;
    ReplayMove Choose(const GridService& grid, const std::vector<ReplayMove>& moves) override;
};

// The drop with the largest MergeSize; ties are drawn uniformly.
class GreedyBot final : public Bot {
public:
    using Bot::Bot;
    ReplayMove Choose(const GridService& grid, const std::vector<ReplayMove>& moves) override;
};

std::unique_ptr<Bot> MakeBot(BotKind kind, int seed);

}  // namespace game
