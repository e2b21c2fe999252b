#pragma once
// The preferences of the browser build, in the page's localStorage under the desktop's keys:
// one item "hivestack:KEY" per preference, "i:" and a number for an int, "s:" and the text for a
// text. Reads come from a copy loaded at start; every write goes to localStorage at once.
//
// A Batch lands as one item: its writes are first kept together in the journal item
// "hivestack~batch" (one JSON object of key to value, null for a deleted key), then copied to
// their own items, then the journal is removed. A page closed half-way leaves the journal, and the
// next start finishes it before anything reads, so a saved board and its move count never disagree.
//
// Without localStorage (blocked by the browser) or over its quota, the store says so once on
// stderr and keeps the values in memory for the session; what is already stored is not touched.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/MemoryPrefs.h"

namespace engine::web {

class LocalStoragePrefs final : public Prefs {
public:
    static constexpr const char* ItemPrefix = "hivestack:";
    static constexpr const char* JournalItem = "hivestack~batch";

    LocalStoragePrefs();

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void Batch(const std::function<void(Prefs&)>& writes) override;

private:
    using Stored = std::optional<std::string>;  // an item's text; none: removed
    void Load();
    void Write(const std::string& key, Stored value);
    void Flush();
    void Report(const std::string& problem);

    MemoryPrefs _values;
    std::map<std::string, Stored> _batch;  // the open batch's writes, by key
    std::set<std::string> _unwritten;      // keys whose item could not be written yet
    int _batchDepth = 0;
    bool _reported = false;
};

}  // namespace engine::web
