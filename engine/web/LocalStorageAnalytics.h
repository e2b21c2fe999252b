#pragma once
// The analytics queue of the browser build: every event is one localStorage item
// "hivestack-analytics:SESSION:NNNNNN" holding its JSON line (engine/platform/AnalyticsRecord.h),
// written before the call returns. A write the browser refuses (blocked storage, the quota) is
// reported once; the event stays in memory and is written with the next one.
#include <string>
#include <vector>

#include "engine/platform/AnalyticsRecord.h"
#include "engine/platform/Sdk.h"

namespace engine::web {

class LocalStorageAnalytics final : public RecordingAnalyticsSink {
public:
    static constexpr const char* ItemPrefix = "hivestack-analytics:";

    LocalStorageAnalytics();

    const std::string& SessionId() const { return _sessionId; }

private:
    void Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                const AnalyticsParams* params) override;

    std::string _sessionId;
    std::vector<std::string> _held;  // JSON lines not in localStorage yet
    int _written = 0;
    bool _failureReported = false;
};

}  // namespace engine::web
