#pragma once
// Preferences held in memory only: the store tests install, and the cache behind SqlitePrefs.
// Copyable, so a copy is a snapshot to go back to.
#include <map>
#include <string>
#include <variant>

#include "engine/storage/Prefs.h"

namespace engine {

class MemoryPrefs final : public Prefs {
public:
    using Value = std::variant<int, std::string>;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}
    void Batch(const std::function<void(Prefs&)>& writes) override;

    // Every key with its value, in key order.
    const std::map<std::string, Value>& Values() const { return _values; }

private:
    std::map<std::string, Value> _values;
};

}  // namespace engine
