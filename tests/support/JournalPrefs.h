#pragma once
// Preferences in memory that remember every write and the transaction it was made in, for tests
// of which writes land together.
#include <string>
#include <vector>

#include "engine/storage/MemoryPrefs.h"

namespace testing_support {

class JournalPrefs final : public engine::Prefs {
public:
    struct Write {
        std::string key;
        int batch;  // the outermost Batch it ran in, numbered from 1; 0 outside any
    };
    std::vector<Write> writes;

    // The batch of the last write to `key`; -1 when it was never written.
    int BatchOf(const std::string& key) const {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->key == key) return it->batch;
        return -1;
    }

    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return _values.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override {
        Note(key);
        _values.SetInt(key, value);
    }
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override {
        return _values.GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Note(key);
        _values.SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return _values.HasKey(key); }
    void DeleteKey(const std::string& key) override {
        Note(key);
        _values.DeleteKey(key);
    }
    void DeleteAll() override {
        Note("*");
        _values.DeleteAll();
    }
    void Save() override {}
    void Batch(const std::function<void(engine::Prefs&)>& body) override {
        if (_depth++ == 0) _current = ++_batches;
        try {
            _values.Batch([&](engine::Prefs&) { body(*this); });
        } catch (...) {
            if (--_depth == 0) _current = 0;
            throw;
        }
        if (--_depth == 0) _current = 0;
    }

private:
    void Note(const std::string& key) { writes.push_back({key, _current}); }

    engine::MemoryPrefs _values;
    int _depth = 0, _batches = 0, _current = 0;
};

}  // namespace testing_support
