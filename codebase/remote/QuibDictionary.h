#pragma once
// The master text's members: text keys to text values, read as text, integer or float.
// A key that is not there is a programming error (ask ContainsKey first); a value that does not
// read as the asked type is bad outside input, an engine::InputError naming key and value.
#include <map>
#include <string>

namespace codebase {

class QuibDictionary {
public:
    // A key already present is a programming error.
    void Add(const std::string& key, const std::string& value);
    bool ContainsKey(const std::string& key) const { return _values.contains(key); }
    size_t Count() const { return _values.size(); }

    const std::string& GetString(const std::string& key) const;
    // A decimal integer within 32 bits, optionally signed and surrounded by white space.
    int GetInt(const std::string& key) const;
    // "w.d" or "w,d" (the first separator kind found): w + d / 10^len(d), or w - d / 10^len(d)
    // when w begins with "-"; computed in double, stored as float. Without a separator, the
    // text is read as a number directly ("+7", "-2", "1e3"). Only the first two parts count
    // ("1.2.3" is 1.2). The result must be finite and within a float's range, the rule of
    // every remote source (engine::RemoteFloat).
    float GetFloat(const std::string& key) const;

private:
    std::map<std::string, std::string> _values;
};

}  // namespace codebase
