#pragma once
// Reading JSON that comes from outside (level files, saves, replays, remote values) so that no
// document can crash or hang the game: every fault of the JSON library is bad input, nesting is
// bounded before anything walks the tree, and messages quote a bounded piece of a value.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {

// No document of ours nests deeper than a few levels; deeper ones are refused before parsing,
// so nothing that walks the tree (writing it out, comparing it) can run out of stack.
constexpr int MaxJsonDepth = 64;

// The offset of the first "[" or "{" that opens a level deeper than `maxDepth`, or npos.
size_t JsonTooDeepAt(const std::string& text, int maxDepth = MaxJsonDepth);

// Parses `text` as one JSON document. A syntax fault, a number beyond a double, nesting deeper
// than MaxJsonDepth or any other fault of the library throws an InputError that begins with
// `what` ("the level is not JSON: ...").
nlohmann::json ParseJsonInput(const std::string& text, const std::string& what);

// The value as JSON for a message, cut after about `maxBytes` bytes with "...".
std::string JsonExcerpt(const nlohmann::json& value, size_t maxBytes = 60);

// `text` cut after about `maxBytes` bytes with "...", for quoting outside text in a message.
std::string TextExcerpt(const std::string& text, size_t maxBytes = 200);

// The value when it is an integer that fits 32 signed bits; nothing for any other value,
// including integers beyond that range (they are never wrapped).
std::optional<std::int32_t> JsonInt32(const nlohmann::json& value);

}  // namespace engine
