#pragma once
// A replay: which level to play and the drops to make on it, in order. Written by the replay
// recorder (a played level) or by hand and by bots, read by the replay runner. As a file it is
// one JSON object:
//   {"level": N, "seed": S, "moves": [{"from": {"x": 1, "z": 2}, "to": {"x": 3, "z": 0}}, ...]}
// "level" is the level number as a player whose level counter is N - 1 meets it; instead of it
// "levelFile" names a level file (relative to the replay's own folder). "seed" is optional and
// replaces the level's seed (customSeed on, seed S). Unknown members are ignored.
// A replay holds at most MaxMoves moves in at most MaxBytes bytes; a larger one is refused
// before it is read, so a replay's memory stays within a few tens of megabytes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codebase/grid/Vec3Int.h"

namespace game {

// One drop: the stack of `from` onto the empty cell `to` (grid indices, y is always 0).
struct ReplayMove {
    codebase::Vec3Int from, to;
    bool operator==(const ReplayMove&) const = default;
};

struct Replay {
    static constexpr size_t MaxMoves = 10'000;   // far beyond any level: they end in hundreds
    static constexpr size_t MaxBytes = 4 << 20;  // 10,000 moves pretty-printed fit in 2 MB

    std::optional<int> level;                        // a level number, 1 and up
    std::optional<std::filesystem::path> levelFile;  // or a level file
    std::optional<int> seed;                         // replaces the level's own seed
    std::vector<ReplayMove> moves;

    // Reads a replay object. Throws engine::InputError naming the member that is wrong: a
    // replay names exactly one of "level" and "levelFile".
    static Replay FromJson(const std::string& text);
    // Reads a replay file; a relative "levelFile" is taken from the file's folder.
    static Replay ReadFile(const std::filesystem::path& file);
    nlohmann::ordered_json ToJson() const;
};

// {"x": .., "z": ..}, as the board's cells print.
nlohmann::ordered_json CellJson(codebase::Vec3Int cell);

}  // namespace game
