/*
 * Loads one JSON object into a key map at construction and answers typed reads from that map. Load
 * reads the whole text, checks its nesting before parsing, and then sorts the members into texts
 * and numbers; faults on the way go to the diagnostics stream. The getters look only at the map,
 * so edits made to the file later are not seen. A read that asks for the wrong type ends in
 * ReportUnusable, which remembers the keys it has named.
 */
#include "engine/platform/FileRemoteConfig.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/JsonInput.h"
#include "engine/core/UserFolders.h"
#include "engine/platform/RemoteFloat.h"

namespace engine {
namespace {

using nlohmann::json;


// False when the path is a directory, cannot be opened, or fails partway. A directory is refused
// up front because some platforms open one as a stream and fail only at the first read.
bool ReadWhole(const std::filesystem::path& path, std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    try {  // the stream library throws on a failed read even without an exception mask
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    // The iterators work on the buffer and leave the stream's own state alone, so this catches a
    // failed open. An empty file passes and gives an empty text, which the parser then rejects.
    return !file.fail();
}

// "path:3:14", the way compilers name a place in a file. Lines and columns count from 1; a
// column counts bytes. `offset` may be the file's size: the fault is at its end.
std::string Place(const std::filesystem::path& path, const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] != '\n') continue;
        ++line;
        lineStart = i + 1;
    }
    return path.string() + ":" + std::to_string(line) + ":" +
           std::to_string(offset - lineStart + 1);
}

// The parser's own words without its prefix, which carries a position counted its own way.
std::string Reason(const json::parse_error& error) {
    const std::string what = error.what();
    const size_t start = what.find("syntax error");
    // A message without that phrase is used whole, so the report still gives a reason.
    return TextExcerpt(start == std::string::npos ? what : what.substr(start));
}

// Skips the four whitespace characters JSON allows. A text with nothing else gives its size, which
// Place accepts as the end.
size_t FirstNonSpace(const std::string& text) {
    const size_t found = text.find_first_not_of(" \t\r\n");
    return found == std::string::npos ? text.size() : found;
}

const char* KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::boolean:
            return "a true/false value";
        case json::value_t::null:
            return "null";
        case json::value_t::string:
            return "a text";
        // The signed, unsigned and floating number types all land here.
        default:
            return "a number";
    }
}

}  // namespace

// The stream is held by reference and the getters write to it long after loading, so it must
// outlive this object.
FileRemoteConfig::FileRemoteConfig(std::filesystem::path path, std::ostream& diagnostics)
    : _path(std::move(path)), _diagnostics(diagnostics) {
    Load();
}

std::filesystem::path FileRemoteConfig::DefaultPath() {
    return UserConfigHome() / "hivestack" / "remote-config.json";
}

std::optional<std::string> FileRemoteConfig::GetString(const std::string& key) {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    // An empty number marks the value as a text; an empty text is still a value and is returned.
    if (!found->second.number) return found->second.text;
    ReportUnusable(key, found->second, "a text");
    return std::nullopt;
}

std::optional<int> FileRemoteConfig::GetInt(const std::string& key) {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    const std::optional<double>& number = found->second.number;
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. 2.5 fails the comparison with its truncated self; 1e10 is whole but lies above
    // INT_MAX.
    if (number && std::trunc(*number) == *number && *number >= INT_MIN && *number <= INT_MAX) {
        return static_cast<int>(*number);
    }
    ReportUnusable(key, found->second, "an integer");
    return std::nullopt;
}

std::optional<float> FileRemoteConfig::GetFloat(const std::string& key) {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    const std::optional<double>& number = found->second.number;
    // 1e39 is a fine double but exceeds FLT_MAX, so RemoteFloat gives nothing and the key is
    // reported like a text would be.
    if (auto value = number ? RemoteFloat(*number) : std::nullopt) return value;
    ReportUnusable(key, found->second, "a number that fits a float");
    return std::nullopt;
}

// Reads the whole file, then judges it; the values are kept only when it is an object.
void FileRemoteConfig::Load() {
    std::error_code error;
    // The error_code form does not throw; a path whose existence cannot be determined also counts
    // as absent and loads nothing.
    if (!std::filesystem::exists(_path, error)) return;
    std::string text;
    if (!ReadWhole(_path, text)) {
        _diagnostics << "remote config: " << _path.string()
                     << " cannot be read; running on the default values\n";
        return;
    }
    json document;
    std::set<std::string> keys;
    std::vector<std::string> repeatedKeys;
    // The parsed object keeps one member per key, so repeats have to be noticed while parsing.
    // Keys of the outermost object arrive at depth 1, and deeper ones are ignored. A key given
    // three times is listed twice. Returning true tells the parser to keep what it has just read.
    const auto noteRepeats = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 && parsed.is_string() &&
            !keys.insert(parsed.get<std::string>()).second) {
            repeatedKeys.push_back(parsed.get<std::string>());
        }
        return true;
    };
    // Works on the raw text, so a document nested too deeply is turned away before the parser
    // builds it; npos means it is within the limit.
    if (const size_t deep = JsonTooDeepAt(text); deep != std::string::npos) {
        _diagnostics << "remote config: " << Place(_path, text, deep) << ": nested deeper than "
                     << MaxJsonDepth << " arrays and objects; running on the default values\n";
        return;
    }
    try {
        document = json::parse(text, noteRepeats);
    } catch (const json::parse_error& fault) {
        // The parser counts the fault's byte from 1, and one past the end for a file cut short.
        const size_t offset = fault.byte > 0 ? fault.byte - 1 : 0;
        _diagnostics << "remote config: " << Place(_path, text, offset) << ": not valid JSON ("
                     << Reason(fault) << "); running on the default values\n";
        return;
    } catch (const json::exception& fault) {  // a number beyond a double, among others
        _diagnostics << "remote config: " << _path.string() << ": not usable JSON ("
                     << TextExcerpt(fault.what()) << "); running on the default values\n";
        return;
    }
    // A bare 12 or [1] is valid JSON and gets this far. The place given is where that value
    // begins.
    if (!document.is_object()) {
        _diagnostics << "remote config: " << Place(_path, text, FirstNonSpace(text)) << ": holds "
                     << KindOf(document)
                     << ", not an object of key -> value; running on the default values\n";
        return;
    }
    // Repeats wait until the document is accepted, so a refused file yields its one line and no
    // more.
    for (const auto& key : repeatedKeys) {
        _diagnostics << "remote config: " << _path.string() << ": \"" << key
                     << "\" is given more than once; the last one counts\n";
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            _values[key] = {value.get<std::string>(), std::nullopt};
        } else if (value.is_number()) {
            // The JSON form is kept beside the double for reports to show.
            _values[key] = {value.dump(), value.get<double>()};
        } else {
            // The member stays out of the map, so later reads find no value and add no second
            // report.
            _diagnostics << "remote config: " << _path.string() << ": \"" << key << "\" holds "
                         << KindOf(value) << " (" << JsonExcerpt(value)
                         << "), not a number or text; it keeps its default\n";
        }
    }
}

// All three getters share the set of reported keys: a text read first as an integer and then as a
// float is reported for the integer only.
void FileRemoteConfig::ReportUnusable(const std::string& key, const Value& value,
                                      const char* wanted) {
    if (!_reportedKeys.insert(key).second) return;
    // A number's text is already JSON; a plain text is wrapped as a JSON value again so that
    // JsonExcerpt can show it.
    const std::string shown = value.number ? value.text : JsonExcerpt(json(value.text));
    _diagnostics << "remote config: " << _path.string() << ": \"" << key << "\" holds " << shown
                 << ", not " << wanted << "; it keeps its default\n";
    // The hook may be unset, and calling an empty std::function throws.
    if (Sdk::OnBadRemoteValue)
        Sdk::OnBadRemoteValue(key, "holds " + shown + ", not " + std::string(wanted));
}

}  // namespace engine
