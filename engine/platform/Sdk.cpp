/*
 * Holds the remote source and analytics sink, making a default when one is asked for and none is
 * set. Replacing either destroys the old object, so references obtained earlier must not be used
 * afterwards.
 */
#include "engine/platform/Sdk.h"

namespace engine {

void MemoryAnalytics::Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                             const AnalyticsParams* params) {
    // The caller's bag is only borrowed, so it is copied; null stays distinct from an empty bag.
    std::optional<AnalyticsParams> copy;
    if (params) copy = *params;
    _events.push_back({kind, name, level, std::move(copy)});
}

RemoteConfigSource& Sdk::RemoteConfig() {
    if (!_remoteConfig) _remoteConfig = std::make_unique<NoRemoteConfig>();
    return *_remoteConfig;
}

AnalyticsSink& Sdk::Analytics() {
    if (!_analytics) _analytics = std::make_unique<MemoryAnalytics>();
    return *_analytics;
}

void Sdk::SetRemoteConfig(std::unique_ptr<RemoteConfigSource> source) {
    _remoteConfig = std::move(source);
}

void Sdk::SetAnalytics(std::unique_ptr<AnalyticsSink> sink) {
    _analytics = std::move(sink);
}

}  // namespace engine
