#pragma once
// One analytics event as it waits in the queue for sending, and the JSON line it is shown as:
//   {"session":"3f9a0c1e5b7d2486","time":"2024-05-01T09:30:12.345Z","kind":"custom",
//    "name":"rc_fail","level":4,"params":{"exception":"..."}}
// "name" is null unless the kind is "custom"; "params" is null for an event sent without a
// parameter bag, else one object holding the bag's texts as strings and its integers as numbers.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Sdk.h"

namespace engine {

struct AnalyticsRecord {
    std::string session;
    std::string time;  // UTC, ISO-8601 to the millisecond
    std::int64_t unixMilliseconds = 0;
    std::string kind;  // "level_started", "level_completed", "level_failed" or "custom"
    std::optional<std::string> name;
    int level = 0;
    std::optional<std::string> params;  // the bag as JSON object text
};

// A record of an event sent at `when`.
AnalyticsRecord MakeAnalyticsRecord(const std::string& session, AnalyticsEvent::Kind kind,
                                    const std::string& name, int level,
                                    const AnalyticsParams* params,
                                    std::chrono::system_clock::time_point when);

const char* KindName(AnalyticsEvent::Kind kind);

// A run's session id: 16 hex digits drawn at random.
std::string NewAnalyticsSessionId();

// A name held both as a text and as an integer keeps the integer. Bytes that are not UTF-8 are
// written as U+FFFD, here and in the JSON line.
std::string ParamsAsJson(const AnalyticsParams& params);

// Stored params that are not a JSON object (only an outside edit makes them) are shown as text.
std::string AsJsonLine(const AnalyticsRecord& record);

}  // namespace engine
