#include "engine/platform/Sdk.h"

namespace engine {

void MemoryAnalytics::LevelStarted(int level, const AnalyticsParams* params) {
    Record(AnalyticsEvent::Kind::LevelStarted, "", level, params);
}
void MemoryAnalytics::LevelCompleted(int level, const AnalyticsParams* params) {
    Record(AnalyticsEvent::Kind::LevelCompleted, "", level, params);
}
void MemoryAnalytics::LevelFailed(int level, const AnalyticsParams* params) {
    Record(AnalyticsEvent::Kind::LevelFailed, "", level, params);
}
void MemoryAnalytics::Custom(const std::string& name, int level, const AnalyticsParams* params) {
    Record(AnalyticsEvent::Kind::Custom, name, level, params);
}

void MemoryAnalytics::Record(AnalyticsEvent::Kind kind, std::string name, int level,
                             const AnalyticsParams* params) {
    std::optional<AnalyticsParams> copy;
    if (params) copy = *params;
    _events.push_back({kind, std::move(name), level, std::move(copy)});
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
