/*
 * Keeps a full copy of the preferences in `_values` and mirrors changes to an item store as
 * escaped text. Opening loads the readable items and then replays a journal left by an unfinished
 * batch. After that, reads touch only the copy, while a write changes the copy first, records its
 * key and flushes once no batch is open. Flush takes the texts from the copy, so the copy must be
 * up to date before a key is recorded.
 */
#include "engine/storage/ItemPrefs.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
size_t Utf8Length(const std::string& s, size_t at) {
    // Bytes are compared as unsigned, since a plain char may be signed and would make 0xC2
    // negative.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    // Leads C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so they
    // give 0 like a stray continuation byte. E2 82 AC gives 3, while ED A0 80 gives 0 because A0
    // is above the 9F limit set below.
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || at + length > s.size()) return 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

std::optional<int> ReadInt(const std::string& digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be the number: "12x" stops early and a value beyond int reports an
    // error, so both give nothing. "-5" is accepted, "+5" is not.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

// A stored item text as a value, or nothing when it is none.
std::optional<MemoryPrefs::Value> ReadValue(const std::string& text) {
    if (text.starts_with("i:")) {
        if (auto number = ReadInt(text.substr(2))) return MemoryPrefs::Value(*number);
    } else if (text.starts_with("s:")) {
        if (auto unescaped = UnescapeFromItems(text.substr(2)))
            return MemoryPrefs::Value(*unescaped);
    }
    return std::nullopt;
}

void Apply(MemoryPrefs& values, const std::string& key, const MemoryPrefs::Value& value) {
    if (const int* number = std::get_if<int>(&value))
        values.SetInt(key, *number);
    else
        values.SetString(key, std::get<std::string>(value));
}

}  // namespace

std::string EscapeForItems(const std::string& bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // '%' is escaped although it is printable, because otherwise a text holding "%41" would
        // come back as "A".
        if (byte >= 0x20 && byte < 0x7F && byte != '%') {
            out += bytes[i++];
        } else if (size_t length = byte >= 0x80 ? Utf8Length(bytes, i) : 0) {
            out.append(bytes, i, length);
            i += length;
        } else {
            // One byte is escaped at a time, so a broken sequence costs only its bad bytes and
            // scanning resumes right after: 0x0A becomes "%0A" and 0xFF becomes "%FF".
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
            ++i;
        }
    }
    return out;
}

std::optional<std::string> UnescapeFromItems(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Two digits must follow the '%': in "%4" at i = 0, 2 >= 2 fails the text, while "%41" has
        // size 3 and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // Both digits must have been used, so "%4G", where parsing ends after the 4, is refused.
        if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

std::string ItemPrefs::ItemName(const std::string& key) {
    return ItemPrefix + EscapeForItems(key);
}

std::string ItemPrefs::ItemText(const MemoryPrefs::Value& value) {
    if (const int* number = std::get_if<int>(&value)) return "i:" + std::to_string(*number);
    return "s:" + EscapeForItems(std::get<std::string>(value));
}

ItemPrefs::ItemPrefs(std::unique_ptr<ItemStore> store, std::ostream& diagnostics)
    : _store(std::move(store)), _diagnostics(diagnostics) {
    Load();
}

void ItemPrefs::Report(const std::string& problem) {
    if (_reported) return;
    _reported = true;
    _diagnostics << "prefs: " << problem << "; the values are kept in memory for this session\n";
}

// Changes only the copy in memory and does not mark the key as unwritten. When the text is no
// stored value, the copy stays as it was.
bool ItemPrefs::Take(const std::string& key, const std::string& text) {
    std::optional<MemoryPrefs::Value> value = ReadValue(text);
    if (value) Apply(_values, key, *value);
    return value.has_value();
}

void ItemPrefs::Load() {
    // The shorter prefix is deliberate: it fetches both the "hivestack:" items and the journal,
    // whose name has '~' in place of the colon.
    auto items = _store->Items("hivestack");
    if (!items) {
        Report("the item store cannot be read");
        return;
    }
    const std::string prefix = ItemPrefix;
    for (const auto& [name, text] : *items) {
        if (!name.starts_with(prefix)) continue;
        std::optional<std::string> key = UnescapeFromItems(name.substr(prefix.size()));
        if (!key || !Take(*key, text))
            _diagnostics << "prefs: item \"" << name << "\" holds \"" << text.substr(0, 80)
                         << "\", which is no stored value; it is left as it is and read as "
                            "missing\n";
    }
    // A batch the last run did not finish lands now, before anything reads.
    auto journal = items->find(JournalItem);
    if (journal == items->end()) return;
    // With exceptions turned off, a parse failure gives a discarded value, which is not an object
    // and so takes the dropped path below.
    nlohmann::json writes = nlohmann::json::parse(journal->second, nullptr, false);
    bool whole = writes.is_object();
    // Every entry is checked before any is applied, so a damaged journal cannot land in part.
    if (whole)
        for (const auto& [key, text] : writes.items())
            whole = whole && (text.is_null() ||
                              (text.is_string() && ReadValue(text.get<std::string>())));
    if (!whole) {
        _diagnostics << "prefs: the unfinished batch in \"" << JournalItem
                     << "\" does not read; it is dropped and the values before it stay\n";
        _store->Remove(JournalItem);
        return;
    }
    for (const auto& [escapedKey, text] : writes.items()) {
        std::optional<std::string> key = UnescapeFromItems(escapedKey);
        if (!key) continue;
        if (text.is_null())
            _values.DeleteKey(*key);
        else
            Take(*key, text.get<std::string>());
        _unwritten.insert(*key);
    }
    // Makes Flush go through the journal even for a single key, and remove it at the end.
    _journalWaiting = true;
    Flush();
}

// Writes every key not written yet. More than one (or a journal still waiting) go through the
// journal first, with their values as they are now, so the journal never holds an older value
// than an item does.
void ItemPrefs::Flush() {
    _unwritten.insert(_batch.begin(), _batch.end());
    _batch.clear();
    if (_unwritten.empty()) return;
    // A lone key needs no journal, as its one item is the entire change. A waiting journal forces
    // the long way, because its older value would otherwise be replayed over the new item at the
    // next open.
    if (_unwritten.size() > 1 || _journalWaiting) {
        nlohmann::json journal = nlohmann::json::object();
        // Keys are escaped here as well, since dump() throws on strings that are not valid UTF-8.
        for (const std::string& key : _unwritten)
            journal[EscapeForItems(key)] = _values.HasKey(key)
                                               ? nlohmann::json(ItemText(_values.Values().at(key)))
                                               : nlohmann::json(nullptr);
        // If the journal is refused, no item has been touched yet, and the keys stay in
        // `_unwritten` for the next flush.
        if (!_store->Set(JournalItem, journal.dump())) {
            Report("the item store refused a write");
            return;
        }
        _journalWaiting = true;
    }
    for (auto key = _unwritten.begin(); key != _unwritten.end();) {
        const bool written = _values.HasKey(*key)
                                 ? _store->Set(ItemName(*key), ItemText(_values.Values().at(*key)))
                                 : _store->Remove(ItemName(*key));
        if (!written) {
            Report("the item store refused a write");
            return;  // the journal stays, so the next open still lands them all
        }
        // A key leaves the set only once its item is written, so a retry resumes with the ones
        // still missing.
        key = _unwritten.erase(key);
    }
    // If the removal is refused the flag stays set, and the next flush with something to write
    // replaces the journal.
    if (_journalWaiting && _store->Remove(JournalItem)) _journalWaiting = false;
}

void ItemPrefs::Write(const std::string& key) {
    _batch.insert(key);
    if (_batchDepth == 0) Flush();
}

int ItemPrefs::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

void ItemPrefs::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    Write(key);
}

std::string ItemPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void ItemPrefs::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    Write(key);
}

bool ItemPrefs::HasKey(const std::string& key) const {
    return _values.HasKey(key);
}

void ItemPrefs::DeleteKey(const std::string& key) {
    _values.DeleteKey(key);
    Write(key);
}

void ItemPrefs::DeleteAll() {
    // Running as a batch turns all the deletions into one flush. Only keys in the copy are
    // deleted, so items that Load could not read stay in the store.
    Batch([](Prefs& prefs) {
        auto& self = static_cast<ItemPrefs&>(prefs);
        std::vector<std::string> keys;
        // The keys are copied out first, because DeleteKey erases from the map being walked.
        for (const auto& [key, value] : self._values.Values()) keys.push_back(key);
        for (const std::string& key : keys) self.DeleteKey(key);
    });
}

void ItemPrefs::Save() {
    // Inside a batch this does nothing, so half a batch cannot reach the store.
    if (_batchDepth == 0) Flush();
}

void ItemPrefs::Batch(const std::function<void(Prefs&)>& writes) {
    // Each nesting level takes its own snapshot, so an inner batch that throws undoes only its own
    // writes and keeps the outer one's keys.
    MemoryPrefs valuesBefore = _values;
    std::set<std::string> batchBefore = _batch;
    ++_batchDepth;
    try {
        writes(*this);
    } catch (...) {
        --_batchDepth;
        _values = std::move(valuesBefore);
        _batch = std::move(batchBefore);
        throw;
    }
    // Only the outermost batch flushes. This is outside the try, so a refused write does not undo
    // the values in memory.
    if (--_batchDepth == 0) Flush();
}

}  // namespace engine
