/*
 * Implements the preferences on one map of variants, where assigning a value replaces whatever
 * kind the key held. Nothing here reaches a disk.
 */
#include "engine/storage/MemoryPrefs.h"

namespace engine {

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // get_if gives null when the key holds a text, so a wrong kind reads like a missing key.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    _values[key] = value;
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
}

bool MemoryPrefs::HasKey(const std::string& key) const {
    return _values.contains(key);
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    _values.erase(key);
}

void MemoryPrefs::DeleteAll() {
    _values.clear();
}

void MemoryPrefs::Batch(const std::function<void(Prefs&)>& writes) {
    // The whole map is copied up front, so a nested Batch that throws goes back to its own start.
    auto before = _values;
    try {
        writes(*this);
    } catch (...) {
        _values = std::move(before);
        throw;
    }
}

}  // namespace engine
