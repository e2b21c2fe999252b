/*
 * Turns each event into a JSON line and writes the held lines to localStorage, oldest first.
 */
#include "engine/web/LocalStorageAnalytics.h"

#include <chrono>
#include <cstdio>

#include "engine/web/LocalStorage.h"

namespace engine::web {

LocalStorageAnalytics::LocalStorageAnalytics() : _sessionId(NewAnalyticsSessionId()) {}

void LocalStorageAnalytics::Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                                   const AnalyticsParams* params) {
    _held.push_back(AsJsonLine(MakeAnalyticsRecord(_sessionId, kind, name, level, params,
                                                   std::chrono::system_clock::now())));
    size_t sent = 0;
    for (; sent < _held.size(); ++sent) {
        char number[16];
        std::snprintf(number, sizeof number, "%06d", _written);
        const std::string item = ItemPrefix + _sessionId + ":" + number;
        // Stopping at the first refusal keeps the order; _written has not moved, so the next
        // attempt uses the same number.
        if (!LocalStorage().Set(item, _held[sent])) break;
        ++_written;
    }
    // With 3 lines held and sent at 2, the third stays for the next event.
    _held.erase(_held.begin(), _held.begin() + static_cast<long>(sent));
    if (!_held.empty() && !_failureReported)
        std::fprintf(stderr, "analytics: localStorage refused an event; %zu held in memory\n",
                     _held.size());
    // A call that empties the queue clears the flag, so a later refusal is reported again.
    _failureReported = !_held.empty();
}

}  // namespace engine::web
