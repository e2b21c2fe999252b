#pragma once
// The seam to the publisher's remote-configuration and analytics service. The game asks remote
// values by key (nothing: the caller keeps its default) and reports level and custom events.
// Sdk holds the current source and sink for the whole run; by default a source without values
// and a sink that records events in memory, so everything runs headless and tests can read
// what was sent.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A parameter bag: named text values and named integer values.
struct AnalyticsParams {
    std::map<std::string, std::string> texts;
    std::map<std::string, int> ints;
    bool operator==(const AnalyticsParams&) const = default;
};

class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual std::optional<int> GetInt(const std::string& key) = 0;
    virtual std::optional<float> GetFloat(const std::string& key) = 0;
};

// `params` may be null (no parameters); the sink copies what it keeps.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LevelStarted(int level, const AnalyticsParams* params) = 0;
    virtual void LevelCompleted(int level, const AnalyticsParams* params) = 0;
    virtual void LevelFailed(int level, const AnalyticsParams* params) = 0;
    virtual void Custom(const std::string& name, int level, const AnalyticsParams* params) = 0;
};

class NoRemoteConfig final : public RemoteConfigSource {
public:
    std::optional<std::string> GetString(const std::string&) override { return std::nullopt; }
    std::optional<int> GetInt(const std::string&) override { return std::nullopt; }
    std::optional<float> GetFloat(const std::string&) override { return std::nullopt; }
};

struct AnalyticsEvent {
    enum class Kind { LevelStarted, LevelCompleted, LevelFailed, Custom };
    Kind kind;
    std::string name;  // custom events only
    int level;
    std::optional<AnalyticsParams> params;
    bool operator==(const AnalyticsEvent&) const = default;
};

// A sink that handles every kind of event the same way: each call becomes one Record.
class RecordingAnalyticsSink : public AnalyticsSink {
public:
    void LevelStarted(int level, const AnalyticsParams* params) final {
        Record(AnalyticsEvent::Kind::LevelStarted, "", level, params);
    }
    void LevelCompleted(int level, const AnalyticsParams* params) final {
        Record(AnalyticsEvent::Kind::LevelCompleted, "", level, params);
    }
    void LevelFailed(int level, const AnalyticsParams* params) final {
        Record(AnalyticsEvent::Kind::LevelFailed, "", level, params);
    }
    void Custom(const std::string& name, int level, const AnalyticsParams* params) final {
        Record(AnalyticsEvent::Kind::Custom, name, level, params);
    }

protected:
    // `name` is empty but for custom events.
    virtual void Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                        const AnalyticsParams* params) = 0;
};

// Keeps every event in the order sent.
class MemoryAnalytics final : public RecordingAnalyticsSink {
public:
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    void Record(AnalyticsEvent::Kind kind, const std::string& name, int level,
                const AnalyticsParams* params) override;
    std::vector<AnalyticsEvent> _events;
};

class Sdk {
public:
    static RemoteConfigSource& RemoteConfig();
    static AnalyticsSink& Analytics();
    // Null puts the default back.
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigSource> source);
    static void SetAnalytics(std::unique_ptr<AnalyticsSink> sink);

    // Told once per key when a remote value does not read as the type asked for (the source
    // has already said so on stderr); the game reports it to analytics.
    static inline std::function<void(const std::string& key, const std::string& problem)>
        OnBadRemoteValue;

private:
    static inline std::unique_ptr<RemoteConfigSource> _remoteConfig;
    static inline std::unique_ptr<AnalyticsSink> _analytics;
};

}  // namespace engine
