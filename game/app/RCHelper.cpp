/*
 * Answers lookups from a parsed master dictionary first and from the SDK's per-key values second.
 * The single instance is built on first use, when it fetches and parses the master text. Bad
 * values found here and those the SDK announces through its callback both end in ReportBadValue,
 * so a key is reported once whichever layer found it.
 */
#include "game/app/RCHelper.h"

#include <iostream>
#include <memory>

#include "codebase/remote/QuibJsonParser.h"
#include "engine/platform/Sdk.h"
#include "game/app/QuibAnalytics.h"

namespace game {

namespace {

std::unique_ptr<RCHelper>& Slot() {
    static std::unique_ptr<RCHelper> instance;
    return instance;
}

template <class T, class Read>
T MasterOr(const std::string& key, T defaultValue, Read read) {
    try {
        // Only InputError is turned into the default. The first failure of a key is also printed;
        // later ones are silent.
        return read();
    } catch (const engine::InputError& error) {
        if (RCHelper::Instance().ReportBadValue(key, error.what()))
            std::cerr << "remote configuration: " << error.what() << "; " << key
                      << " keeps its value\n";
        return defaultValue;
    }
}

}  // namespace

RCHelper& RCHelper::Instance() {
    auto& instance = Slot();
    if (!instance) instance.reset(new RCHelper());
    return *instance;
}

void RCHelper::Reset() {
    Slot().reset();
}

RCHelper::RCHelper() {
    // Goes through Instance() instead of capturing this, so the callback does not point at a
    // destroyed object after Reset.
    engine::Sdk::OnBadRemoteValue = [](const std::string& key, const std::string& problem) {
        Instance().ReportBadValue(key, problem);
    };
    std::string master = engine::Sdk::RemoteConfig().GetString(MasterKey).value_or(DefaultMaster);
    try {
        _values = codebase::QuibJsonParser::Parse(master);
    } catch (const codebase::QuibJsonParseError& error) {
        engine::AnalyticsParams params;
        params.texts["exception"] = error.what();
        QuibAnalytics::LogCustom("rc_fail", &params);
    }
}

bool RCHelper::ReportBadValue(const std::string& key, const std::string& problem) {
    if (!_reportedKeys.insert(key).second) return false;
    engine::AnalyticsParams params;
    params.texts["exception"] = problem;
    params.texts["key"] = key;
    QuibAnalytics::LogCustom("rc_fail", &params);
    return true;
}

int RCHelper::GetInt(const std::string& key, int defaultValue) const {
    // A master entry that does not read as an int ends in defaultValue: the key is present, so the
    // per-key remote value is not tried.
    if (_values.ContainsKey(key))
        return MasterOr(key, defaultValue, [&] { return _values.GetInt(key); });
    return engine::Sdk::RemoteConfig().GetInt(key).value_or(defaultValue);
}

float RCHelper::GetFloat(const std::string& key, float defaultValue) const {
    if (_values.ContainsKey(key))
        return MasterOr(key, defaultValue, [&] { return _values.GetFloat(key); });
    return engine::Sdk::RemoteConfig().GetFloat(key).value_or(defaultValue);
}

std::string RCHelper::GetString(const std::string& key, const std::string& defaultValue) const {
    if (_values.ContainsKey(key)) return _values.GetString(key);
    return engine::Sdk::RemoteConfig().GetString(key).value_or(defaultValue);
}

}  // namespace game
