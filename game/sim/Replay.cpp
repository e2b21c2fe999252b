/*
 * Converts replays between JSON and the Replay struct. Reading checks everything before a Replay
 * is returned: size first, then the JSON itself, then each member, with errors that name the
 * member or move at fault. ReadFile adds what only a file has, its name in messages and its folder
 * for relative paths, and leaves the rest to FromJson.
 */
#include "game/sim/Replay.h"

#include <fstream>
#include <sstream>

#include "engine/core/Error.h"
#include "engine/core/JsonInput.h"
#include "game/level/PlayerInventory.h"

namespace game {

using json = nlohmann::json;

namespace {

// Separates a missing member from one of the wrong kind, since engine::JsonInt32 gives no value
// for the latter. The message quotes an excerpt of what was found.
int ReadInt(const json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) throw engine::InputError(where + " has no \"" + key + "\"");
    const auto value = engine::JsonInt32(*found);
    if (!value)
        throw engine::InputError(where + "." + key +
                                 " is not a 32-bit integer: " + engine::JsonExcerpt(*found));
    return *value;
}

// Only x and z are read and y is set to 0, so a "y" in the file has no effect. Nested errors carry
// the full path, such as "moves[2].from.x".
codebase::Vec3Int ReadCell(const json& move, const char* key, const std::string& where) {
    auto found = move.find(key);
    if (found == move.end()) throw engine::InputError(where + " has no \"" + key + "\"");
    if (!found->is_object())
        throw engine::InputError(where + "." + key + " is not an object {\"x\", \"z\"}");
    const std::string at = where + "." + key;
    return {ReadInt(*found, "x", at), 0, ReadInt(*found, "z", at)};
}

// A replay without "moves" is valid and simply makes no drops. The count is checked before the
// loop, so an overlong list is refused without building any move.
std::vector<ReplayMove> ReadMoves(const json& replay) {
    auto found = replay.find("moves");
    if (found == replay.end()) return {};
    if (!found->is_array()) throw engine::InputError("replay member \"moves\" is not an array");
    if (found->size() > Replay::MaxMoves)
        throw engine::InputError("replay member \"moves\" holds " + std::to_string(found->size()) +
                                 " moves, more than the " + std::to_string(Replay::MaxMoves) +
                                 " a replay may hold");
    std::vector<ReplayMove> moves;
    for (size_t i = 0; i < found->size(); ++i) {
        const std::string where = "moves[" + std::to_string(i) + "]";
        const json& move = (*found)[i];
        if (!move.is_object()) throw engine::InputError(where + " is not an object");
        moves.push_back({ReadCell(move, "from", where), ReadCell(move, "to", where)});
    }
    return moves;
}

}  // namespace

Replay Replay::FromJson(const std::string& text) {
    // Checked before parsing, because the parsed tree can take far more memory than the text.
    if (text.size() > MaxBytes)
        throw engine::InputError("the replay is " + std::to_string(text.size()) +
                                 " bytes, more than the " + std::to_string(MaxBytes) +
                                 " a replay may be");
    const json j = engine::ParseJsonInput(text, "the replay");
    if (!j.is_object()) throw engine::InputError("the replay is not a JSON object");
    Replay replay;
    if (j.contains("level")) {
        replay.level = ReadInt(j, "level", "the replay");
        // The level counter is one less than the level number, so allowing MaxLevelCounter + 1
        // keeps the counter within 0 to MaxLevelCounter.
        if (*replay.level < 1 || *replay.level > MaxLevelCounter + 1)
            throw engine::InputError("replay member \"level\" is outside 1.." +
                                     std::to_string(MaxLevelCounter + 1) + ": " +
                                     std::to_string(*replay.level));
    }
    if (auto file = j.find("levelFile"); file != j.end()) {
        if (!file->is_string())
            throw engine::InputError("replay member \"levelFile\" is not a text");
        replay.levelFile = file->get<std::string>();
    }
    // Equal answers mean both or neither are present; either case leaves it unclear which level to
    // play.
    if (replay.level.has_value() == replay.levelFile.has_value())
        throw engine::InputError("a replay names exactly one of \"level\" and \"levelFile\"");
    if (j.contains("seed")) replay.seed = ReadInt(j, "seed", "the replay");
    replay.moves = ReadMoves(j);
    return replay;
}

Replay Replay::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw engine::InputError("cannot read the replay file " + file.string());
    std::error_code error;
    // Asks for the size on disk so that a large file is not loaded at all. If the size cannot be
    // determined, reading goes on and FromJson applies the same limit to the text.
    if (const auto bytes = std::filesystem::file_size(file, error); !error && bytes > MaxBytes)
        throw engine::InputError(file.string() + ": the replay is " + std::to_string(bytes) +
                                 " bytes, more than the " + std::to_string(MaxBytes) +
                                 " a replay may be");
    std::stringstream text;
    text << in.rdbuf();
    Replay replay;
    try {
        replay = FromJson(text.str());
    } catch (const engine::InputError& e) {
        throw engine::InputError(file.string() + ": " + e.what());
    }
    // A replay at "runs/a.json" that names "one.json" gets "runs/one.json", whatever the working
    // directory is. An absolute path stays as it is.
    if (replay.levelFile && replay.levelFile->is_relative())
        replay.levelFile = file.parent_path() / *replay.levelFile;
    return replay;
}

// Leaves out members that are not set, so the output passes the "exactly one" check of FromJson
// when the Replay itself does. "moves" is written even when empty.
nlohmann::ordered_json Replay::ToJson() const {
    nlohmann::ordered_json j;
    if (level) j["level"] = *level;
    if (levelFile) j["levelFile"] = levelFile->string();
    if (seed) j["seed"] = *seed;
    auto list = nlohmann::ordered_json::array();
    for (const ReplayMove& move : moves)
        list.push_back({{"from", CellJson(move.from)}, {"to", CellJson(move.to)}});
    j["moves"] = list;
    return j;
}

nlohmann::ordered_json CellJson(codebase::Vec3Int cell) {
    return {{"x", cell.x}, {"z", cell.z}};
}

}  // namespace game
