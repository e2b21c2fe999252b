/*
 * Serves preferences from memory and mirrors each change to localStorage. Load fills _values on
 * construction, and the getters read nothing else. A setter changes _values first and then calls
 * Write, which records the change in _batch and, outside a batch, flushes at once. That order
 * matters, because Flush takes the text of each item from _values. Keys whose write was refused
 * wait in _unwritten for the next Flush.
 */
#include "engine/web/LocalStoragePrefs.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

std::unique_ptr<Prefs> OpenDefaultPrefs() {
    return std::make_unique<web::LocalStoragePrefs>();
}

namespace web {
namespace {

// clang-format off
// Every item whose name starts with `prefix`, as one JSON object; null when localStorage is
// blocked. The caller frees the text.
EM_JS(char*, StorageItems, (const char* prefix), {
    var wanted = UTF8ToString(prefix), items = {};
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var name = localStorage.key(i);
            if (name.startsWith(wanted)) items[name] = localStorage.getItem(name);
        }
    } catch (e) {
        // Reaches C++ as a null pointer, which Load takes to mean the storage cannot be used.
        return 0;
    }
    var text = JSON.stringify(items), size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Sets (value not null) or removes an item; false when the browser refused.
EM_JS(int, StorageWrite, (const char* name, const char* value), {
    try {
        // Tests the pointer, not the text: an empty string would still be stored, and only a null
        // pointer removes the item.
        if (value) localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        else localStorage.removeItem(UTF8ToString(name));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::string Encode(const MemoryPrefs::Value& value) {
    // The tag keeps the type: the number 12 is stored as "i:12" and the text "12" as "s:12".
    if (const int* number = std::get_if<int>(&value)) return "i:" + std::to_string(*number);
    return "s:" + std::get<std::string>(value);
}

}  // namespace

LocalStoragePrefs::LocalStoragePrefs() {
    Load();
}

void LocalStoragePrefs::Report(const std::string& problem) {
    if (_reported) return;
    _reported = true;
    std::fprintf(stderr, "prefs: %s; keeping the values in memory for this session\n",
                 problem.c_str());
}

void LocalStoragePrefs::Load() {
    // The shorter prefix brings in the journal item as well as the preferences, in a single read.
    char* text = StorageItems("hivestack");
    if (!text) {
        Report("the browser's localStorage cannot be used");
        return;
    }
    // With exceptions turned off, a parse failure gives a discarded value instead of throwing.
    nlohmann::json items = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    const std::string prefix = ItemPrefix;
    for (const auto& [name, value] : items.items()) {
        // The wide prefix also matches the journal and the analytics items, which are not
        // preferences and are passed over here.
        if (!name.starts_with(prefix) || !value.is_string()) continue;
        const std::string key = name.substr(prefix.size()), stored = value.get<std::string>();
        if (stored.starts_with("s:")) {
            _values.SetString(key, stored.substr(2));
            continue;
        }
        char* end = nullptr;
        const long number = std::strtol(stored.c_str() + 2, &end, 10);
        if (stored.starts_with("i:") && stored.size() > 2 && *end == '\0')
            _values.SetInt(key, static_cast<int>(number));
        else
            std::fprintf(stderr,
                         "prefs: item %s holds \"%s\", which is neither i:N nor s:TEXT; "
                         "it is left as it is and read as missing\n",
                         name.c_str(), stored.c_str());
    }
    // A batch the last page did not finish: it lands now, before anything reads.
    if (items.contains(JournalItem)) {
        nlohmann::json journal =
            nlohmann::json::parse(items[JournalItem].get<std::string>(), nullptr, false);
        if (!journal.is_object()) {
            std::fprintf(stderr,
                         "prefs: the unfinished batch in %s is not a JSON object; it is "
                         "dropped and the values before it stay\n",
                         JournalItem);
            StorageWrite(JournalItem, nullptr);
            return;
        }
        // Replays the batch over the values just loaded: {"a":"s:xy","b":"i:7","c":null} sets a to
        // "xy" and b to 7, and deletes c. Each key also goes back into _batch, so the Flush below
        // writes it to its own item.
        for (const auto& [key, value] : journal.items()) {
            Stored stored = value.is_string() ? Stored(value.get<std::string>()) : std::nullopt;
            if (!stored)
                _values.DeleteKey(key);
            else if (stored->starts_with("s:"))
                _values.SetString(key, stored->substr(2));
            else
                _values.SetInt(key, std::atoi(stored->c_str() + 2));
            _unwritten.insert(key);
            _batch[key] = stored;
        }
        Flush();
    }
}

// Writes the open batch's items (through the journal) or the keys still unwritten.
void LocalStoragePrefs::Flush() {
    bool ok = true;
    // A single change is one setItem or removeItem call and cannot land half-way, so only two or
    // more need the journal. It must be stored before the first item is touched.
    if (_batch.size() > 1) {
        nlohmann::json journal = nlohmann::json::object();
        for (const auto& [key, value] : _batch)
            journal[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        ok = StorageWrite(JournalItem, journal.dump().c_str()) != 0;
    }
    // Done before looking at ok, so that the keys of a refused journal are not forgotten and the
    // next Flush tries them again.
    for (const auto& [key, value] : _batch) _unwritten.insert(key);
    _batch.clear();
    if (!ok) {
        Report("localStorage refused a write (over its quota?)");
        return;
    }
    for (auto key = _unwritten.begin(); key != _unwritten.end();) {
        const std::string name = ItemPrefix + *key;
        std::optional<std::string> text;
        // Reads the current value, not the one recorded with the batch, so a key left over from an
        // earlier refusal is written with its latest value. A key no longer in _values has its
        // item removed.
        if (_values.HasKey(*key)) text = Encode(_values.Values().at(*key));
        if (!StorageWrite(name.c_str(), text ? text->c_str() : nullptr)) {
            Report("localStorage refused a write (over its quota?)");
            return;  // the journal stays, so the next start still finishes the batch
        }
        // A key leaves the set only once its write has succeeded; erase returns the next key to
        // visit.
        key = _unwritten.erase(key);
    }
    // Comes last, when every item has landed. Removing a journal that was not there does nothing.
    StorageWrite(JournalItem, nullptr);
}

void LocalStoragePrefs::Write(const std::string& key, Stored value) {
    // A later write to the same key replaces the earlier one, so a batch holds one entry per key.
    _batch[key] = std::move(value);
    if (_batchDepth == 0) Flush();
}

int LocalStoragePrefs::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

void LocalStoragePrefs::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    Write(key, Encode(value));
}

std::string LocalStoragePrefs::GetString(const std::string& key,
                                         const std::string& defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void LocalStoragePrefs::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    Write(key, Encode(value));
}

bool LocalStoragePrefs::HasKey(const std::string& key) const {
    return _values.HasKey(key);
}

void LocalStoragePrefs::DeleteKey(const std::string& key) {
    _values.DeleteKey(key);
    Write(key, std::nullopt);
}

void LocalStoragePrefs::DeleteAll() {
    // The keys are copied first because DeleteKey changes the map being walked.
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values.Values()) keys.push_back(key);
    // Raising the depth holds back the flush in each DeleteKey, so the deletions land together:
    // three keys make one journal with three nulls.
    ++_batchDepth;
    for (const std::string& key : keys) DeleteKey(key);
    --_batchDepth;
    if (_batchDepth == 0) Flush();
}

void LocalStoragePrefs::Save() {
    // Outside a batch this retries the keys still unwritten. Inside one it does nothing, since a
    // flush there would store half a batch.
    if (_batchDepth == 0) Flush();
}

void LocalStoragePrefs::Batch(const std::function<void(Prefs&)>& writes) {
    // Both copies are needed to undo a callback that throws. Nothing has reached localStorage by
    // then, because the raised depth blocks every flush. In a nested batch the copies include the
    // outer batch's writes so far, so only the inner ones are undone.
    MemoryPrefs valuesBefore = _values;
    auto batchBefore = _batch;
    ++_batchDepth;
    try {
        writes(*this);
    } catch (...) {
        --_batchDepth;
        _values = std::move(valuesBefore);
        _batch = std::move(batchBefore);
        throw;
    }
    // An inner batch leaves its writes in _batch, and the outermost one flushes them all together.
    if (--_batchDepth == 0) Flush();
}

}  // namespace web
}  // namespace engine
