#include "Harnesses.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "codebase/remote/QuibJsonParser.h"
#include "codebase/scheduling/StringExtensions.h"
#include "engine/core/Error.h"
#include "engine/platform/FileRemoteConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/app/RemoteKeys.h"
#include "game/level/LevelData.h"
#include "game/level/LevelValidation.h"
#include "game/level/SaveLoadService.h"
#include "game/sim/Replay.h"

namespace fuzz {
namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Swallows whatever the readers report.
class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return c == EOF ? 0 : c; }
};
// Never destroyed: std::cerr writes through it until the very end of the process.
NullBuffer& nullBuffer = *new NullBuffer;
std::ostream& quiet = *new std::ostream(&nullBuffer);

void Level(std::string_view input) {
    game::LevelData level;
    try {
        level = game::LevelData::FromJson(std::string(input));
    } catch (const engine::InputError&) {
        return;
    }
    for (const game::LevelProblem& problem : game::ValidateLevel(level))
        quiet << game::FormatProblem("fuzz.json", problem);
    quiet << game::BoardCells(level).size();
}

// The record as the game finds it in its store at start-up; an unreadable one is deleted with
// its move count.
void Save(std::string_view input) {
    engine::SetCurrentPrefs(std::make_unique<engine::MemoryPrefs>());
    engine::CurrentPrefs().SetString(game::SaveLoadService::SaveHash, std::string(input));
    engine::CurrentPrefs().SetInt(game::SaveLoadService::SaveMoveCountHash, 3);
    engine::Scene scene("fuzz");
    auto* service = scene.Create("save")->AddComponent<game::SaveLoadService>();
    const std::optional<game::LevelData> saved = service->GetSavedLevel();
    const bool kept = engine::CurrentPrefs().HasKey(game::SaveLoadService::SaveHash);
    // An empty text reads as no save and may stay; any other text is a save, or is gone with
    // its move count.
    if (!input.empty()) {
        if (saved.has_value() != kept)
            Broken("a save record that does not read was kept, or the other way round");
        if (!saved && engine::CurrentPrefs().HasKey(game::SaveLoadService::SaveMoveCountHash))
            Broken("an unreadable save record was deleted without its move count");
    }
    if (saved) quiet << saved->ToJson();
    engine::SetCurrentPrefs(nullptr);
}

void MasterText(std::string_view input) {
    codebase::QuibDictionary dictionary;
    try {
        dictionary = codebase::QuibJsonParser::Parse(std::string(input));
    } catch (const engine::InputError&) {
        return;
    }
    // Every key the text gives, read each way; a value that is not of the kind is an InputError.
    std::string text(input);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        std::erase_if(piece, [](char c) { return c == ' ' || c == '\n' || c == '{' || c == '}'; });
        std::string key = piece.substr(0, piece.find(':'));
        std::erase(key, '"');
        start = end + 1;
        if (!dictionary.ContainsKey(key)) continue;
        quiet << dictionary.GetString(key);
        try {
            quiet << dictionary.GetInt(key);
        } catch (const engine::InputError&) {
        }
        try {
            quiet << dictionary.GetFloat(key);
        } catch (const engine::InputError&) {
        }
    }
}

// The rule ParseIntList documents, written out on its own: split at every separator; a piece is
// optional white space, an optional sign, decimal digits, optional white space, in 32 bits.
std::optional<int> ReferencePiece(std::string_view piece) {
    const char* space = " \t\n\v\f\r";
    const size_t first = piece.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    piece = piece.substr(first, piece.find_last_not_of(space) - first + 1);
    const bool negative = piece.front() == '-';
    if (piece.front() == '-' || piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const size_t nonZero = piece.find_first_not_of('0');
    std::string digits(nonZero == std::string_view::npos ? "0" : piece.substr(nonZero));
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;
    const long long value = std::stoll(digits);
    return static_cast<int>(negative ? -value : value);
}

// The first byte picks the separator's length (1 to 3), the next bytes are the separator and
// the rest is the text.
void IntList(std::string_view input) {
    if (input.empty()) return;
    const size_t length = 1 + static_cast<unsigned char>(input[0]) % 3;
    if (input.size() < 1 + length) return;
    const std::string_view separator = input.substr(1, length);
    const std::string_view text = input.substr(1 + length);
    const auto list = codebase::StringExtensions::ParseIntList(text, separator);

    std::vector<int> values;
    bool broken = false;
    for (size_t start = 0;;) {
        size_t at = start;
        while (at < text.size() && text.compare(at, separator.size(), separator) != 0) ++at;
        const auto piece = ReferencePiece(text.substr(start, at - start));
        if (piece)
            values.push_back(*piece);
        else
            broken = true;
        if (at >= text.size()) break;
        start = at + separator.size();
    }
    if (list.values != values || list.isThereAnyBroken != broken)
        Broken("ParseIntList differs from its rule on a text of " + std::to_string(text.size()) +
               " bytes");
}

void ReplayReader(std::string_view input) {
    game::Replay replay;
    try {
        replay = game::Replay::FromJson(std::string(input));
    } catch (const engine::InputError&) {
        return;
    }
    // A whole number is taken as it stands or refused, never wrapped into range.
    const auto document = nlohmann::json::parse(input, nullptr, /*allow_exceptions=*/false);
    for (const auto& [member, read] : {std::pair{"level", replay.level}, {"seed", replay.seed}}) {
        if (!document.is_object() || !document.contains(member)) continue;
        const auto& given = document[member];
        const bool taken = given.is_number_integer() && read && given == *read;
        if (given.is_number_integer() && !taken)
            Broken(std::string("the replay's \"") + member + "\" " + given.dump() +
                   " was read as another number");
    }
    // What the recorder writes of a replay reads back as the same replay.
    const std::string written = replay.ToJson().dump();
    game::Replay again;
    try {
        again = game::Replay::FromJson(written);
    } catch (const engine::InputError& e) {
        Broken(std::string("a replay as written does not read back: ") + e.what());
    }
    if (again.level != replay.level || again.levelFile != replay.levelFile ||
        again.seed != replay.seed || again.moves != replay.moves)
        Broken("a replay as written reads back as another: " + written.substr(0, 200));
}

std::filesystem::path RemoteConfigFile() {
    // Never destroyed: the exit handler that removes the file still needs its name.
    static const std::filesystem::path& file = *new std::filesystem::path(
        std::filesystem::temp_directory_path() /
        ("hivestack-fuzz-remote-config-" + std::to_string(getpid()) + ".json"));
    return file;
}

void RemoteConfig(std::string_view input) {
    const auto file = RemoteConfigFile();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    engine::FileRemoteConfig config(file, quiet);
    auto ask = [&](const std::string& key) {
        if (auto text = config.GetString(key)) quiet << *text;
        if (auto number = config.GetInt(key)) quiet << *number;
        if (auto number = config.GetFloat(key)) quiet << *number;
    };
    for (const auto& field : game::RemoteKeys) ask(field.key);
    ask("master_key");
    ask("");
}

const std::vector<Harness> all = {
    {"level", Level},      {"save", Save},           {"master_text", MasterText},
    {"int_list", IntList}, {"replay", ReplayReader}, {"remote_config", RemoteConfig},
};

}  // namespace

const std::vector<Harness>& Harnesses() {
    return all;
}

const Harness* FindHarness(std::string_view name) {
    for (const Harness& harness : all)
        if (name == harness.name) return &harness;
    return nullptr;
}

void PrepareHarnesses() {
    std::cerr.rdbuf(&nullBuffer);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(RemoteConfigFile(), ignored);
    });
}

}  // namespace fuzz
