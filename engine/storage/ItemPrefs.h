#pragma once
// Preferences kept as named text items in a simple item store (the browser's localStorage, which
// holds texts under names and nothing else). One item "hivestack:KEY" per preference: "i:" and a
// number for an int, "s:" and the text for a text. Names and texts are stored readable; a byte a
// store of texts cannot hold as it is (a control character, '%', bytes that are not UTF-8) is
// written as %XX, so every key and text comes back byte for byte. Reads come from a copy loaded
// when the store opens; every write goes to the item store at once.
//
// A Batch lands as one item: its writes are first kept together in the journal item
// "hivestack~batch" (one JSON object of key to stored value, null for a deleted key), then copied
// to their own items, then the journal is removed. A page closed half-way leaves the journal, and
// the next open finishes it before anything reads, so a saved board and its move count never
// disagree.
//
// An item store that cannot be read, or refuses a write (blocked, over its quota), is reported
// once on `diagnostics`; the values stay in memory for the session, the writes are tried again
// with the next one, and nothing already stored is touched. An item that does not read as a
// stored value is reported, left as it is and read as missing.
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/MemoryPrefs.h"

namespace engine {

class ItemStore {
public:
    virtual ~ItemStore() = default;
    // Every item whose name starts with `prefix`; nothing when the store cannot be read.
    virtual std::optional<std::map<std::string, std::string>> Items(const std::string& prefix) = 0;
    // Each returns false when the store refused.
    virtual bool Set(const std::string& name, const std::string& text) = 0;
    virtual bool Remove(const std::string& name) = 0;
};

class ItemPrefs final : public Prefs {
public:
    static constexpr const char* ItemPrefix = "hivestack:";
    static constexpr const char* JournalItem = "hivestack~batch";

    explicit ItemPrefs(std::unique_ptr<ItemStore> store, std::ostream& diagnostics = std::cerr);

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

    // The item name of a key, and the item text of a value, as stored.
    static std::string ItemName(const std::string& key);
    static std::string ItemText(const MemoryPrefs::Value& value);

private:
    using Stored = std::optional<std::string>;  // an item's text; none: removed
    void Load();
    bool Take(const std::string& key, const std::string& text);
    void Write(const std::string& key);
    void Flush();
    void Report(const std::string& problem);

    std::unique_ptr<ItemStore> _store;
    std::ostream& _diagnostics;
    MemoryPrefs _values;
    std::set<std::string> _batch;      // keys the open batch wrote
    std::set<std::string> _unwritten;  // keys whose item is not written yet
    int _batchDepth = 0;
    bool _journalWaiting = false;  // the journal item exists and is not finished
    bool _reported = false;
};

// Text with the bytes a text store cannot keep as they are written as %XX, and back.
std::string EscapeForItems(const std::string& bytes);
std::optional<std::string> UnescapeFromItems(const std::string& text);

}  // namespace engine
