#pragma once
// Remote values from a JSON file a designer edits by hand: one object of key -> number or text,
//   {"_claimThreshold": 12, "_eventDelayTime": 0.25, "_tileAmountDecider": "2:2;3:3",
//    "master_key": "_comboThreshold:3"}
// The file is read once, when the source is made. Nothing in it can stop the game: an absent file
// holds no values; a file that is not JSON or not an object is reported in one line naming the
// file, line and column, and holds no values; a member that is neither a number nor a text is
// reported and left out; a key given twice is reported and its last value counts; a document
// nested deeper than MaxJsonDepth is refused as a whole. Every caller
// then keeps its compiled default.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/Sdk.h"

namespace engine {

class FileRemoteConfig final : public RemoteConfigSource {
public:
    explicit FileRemoteConfig(std::filesystem::path path, std::ostream& diagnostics = std::cerr);

    // $XDG_CONFIG_HOME/hivestack/remote-config.json (an absolute XDG_CONFIG_HOME only), else
    // ~/.config/hivestack/remote-config.json.
    static std::filesystem::path DefaultPath();

    // A text as written. A number under the key is reported once per key and gives nothing.
    std::optional<std::string> GetString(const std::string& key) override;
    // An integer in 32 bits (12 and 12.0 both read as 12). Anything else under the key (2.5, a
    // text, 1e10) is reported once per key and gives nothing.
    std::optional<int> GetInt(const std::string& key) override;
    // Any number that fits a float; a text is reported once per key and gives nothing.
    std::optional<float> GetFloat(const std::string& key) override;

    const std::filesystem::path& Path() const { return _path; }

private:
    struct Value {
        std::string text;              // the text, or the number's JSON form
        std::optional<double> number;  // set for numbers; every 32-bit integer is exact in it
    };

    void Load();
    void ReportUnusable(const std::string& key, const Value& value, const char* wanted);

    std::filesystem::path _path;
    std::ostream& _diagnostics;
    std::map<std::string, Value> _values;
    std::set<std::string> _reportedKeys;  // keys already reported for an unusable read
};

}  // namespace engine
