/*
 * Turns an analytics event into a record with its time and parameters already as text, and a
 * record into one line of JSON. MakeAnalyticsRecord stores the parameter bag through ParamsAsJson;
 * AsJsonLine later parses that text again, so it nests as an object.
 */
#include "engine/platform/AnalyticsRecord.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

namespace engine {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

template <class Json>
std::string Dumped(const Json& value) {
    // An indent of -1 keeps the result on one line. Without the replace handler, dump throws on
    // bytes that are not UTF-8.
    return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// "2024-05-01T09:30:12.345Z"
std::string IsoUtc(std::int64_t unixMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime has no milliseconds, so they are appended: 1714555812345 leaves 345, and a
    // remainder of 7 becomes .007.
    std::snprintf(text + length, sizeof text - length, ".%03dZ",
                  static_cast<int>(unixMilliseconds % 1000));
    return text;
}

ordered_json StoredParams(const std::optional<std::string>& params) {
    if (!params) return nullptr;
    // With exceptions off, bad text parses to a discarded value, which is not an object and so
    // falls back to the string.
    ordered_json parsed = ordered_json::parse(*params, nullptr, /*allow_exceptions=*/false);
    return parsed.is_object() ? parsed : ordered_json(*params);
}

}  // namespace

AnalyticsRecord MakeAnalyticsRecord(const std::string& session, AnalyticsEvent::Kind kind,
                                    const std::string& name, int level,
                                    const AnalyticsParams* params,
                                    std::chrono::system_clock::time_point when) {
    const auto sinceEpoch = when.time_since_epoch();
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // Filled by position, so this list must follow the field order of AnalyticsRecord.
    AnalyticsRecord record{session,      IsoUtc(ms), ms,          KindName(kind),
                           std::nullopt, level,      std::nullopt};
    if (kind == AnalyticsEvent::Kind::Custom) record.name = name;
    if (params) record.params = ParamsAsJson(*params);
    return record;
}

const char* KindName(AnalyticsEvent::Kind kind) {
    switch (kind) {
        case AnalyticsEvent::Kind::LevelStarted:
            return "level_started";
        case AnalyticsEvent::Kind::LevelCompleted:
            return "level_completed";
        case AnalyticsEvent::Kind::LevelFailed:
            return "level_failed";
        case AnalyticsEvent::Kind::Custom:
            return "custom";
    }
    return "custom";
}

std::string ParamsAsJson(const AnalyticsParams& params) {
    // Starts as an object so that an empty bag gives {} rather than null.
    ordered_json bag = ordered_json::object();
    for (const auto& [name, text] : params.texts) bag[name] = text;
    // Written after the texts, so an integer overwrites a text of the same name.
    for (const auto& [name, number] : params.ints) bag[name] = number;
    return Dumped(bag);
}

std::string AsJsonLine(const AnalyticsRecord& record) {
    ordered_json line;
    line["session"] = record.session;
    line["time"] = record.time;
    line["kind"] = record.kind;
    line["name"] = record.name ? ordered_json(*record.name) : ordered_json(nullptr);
    line["level"] = record.level;
    line["params"] = StoredParams(record.params);
    return Dumped(line);
}

std::string NewAnalyticsSessionId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned long long> draw;
    char text[20];
    // Padded with zeros to 16 digits, which fit the buffer with their terminator.
    std::snprintf(text, sizeof text, "%016llx", draw(device));
    return text;
}

}  // namespace engine
