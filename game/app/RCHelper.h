#pragma once
// Remote values by key, in two layers: the master text (one JSON-like object fetched once per
// run under "master_key"), which wins when it holds the key, and otherwise the remote
// configuration's own value under the key, else the given default. The master text is read on
// first use and kept for the run; an unreadable one is reported as the analytics event
// "rc_fail" and every key then falls through to the per-key values.
#include <set>
#include <string>

#include "codebase/remote/QuibDictionary.h"

namespace game {

class RCHelper {
public:
    static RCHelper& Instance();
    // Forgets the master text; the next use reads "master_key" again (tests).
    static void Reset();

    // A master value that does not read as the asked type is reported on stderr, naming key
    // and value, and `defaultValue` is kept.
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    static constexpr const char* MasterKey = "master_key";
    static constexpr const char* DefaultMaster = "{ \"test_key\": 1}";

    // A remote value that does not read: reported to analytics as "rc_fail" once per key and
    // run; returns whether this was the first report (the caller then says so on stderr).
    bool ReportBadValue(const std::string& key, const std::string& problem);

private:
    RCHelper();

    codebase::QuibDictionary _values;
    std::set<std::string> _reportedKeys;
};

}  // namespace game
