#include "engine/storage/SqlitePrefs.h"

#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine {
namespace {

using OpenResult = PrefsTable::OpenResult;

// "20240131T235959Z"
std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// Renames the file to "<name>.corrupt-<UTC time>" (a counter follows when that name is taken) and
// takes its -wal and -shm files along, so the moved database still opens with its log.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
    const std::string stamp = ".corrupt-" + UtcTimestamp();
    std::filesystem::path aside = WithSuffix(path, stamp);
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = WithSuffix(path, stamp + "-" + std::to_string(n));
    }
    std::filesystem::rename(path, aside, error);
    // A log left behind would be replayed into the fresh file, so failing to move it is failing.
    for (const char* companion : {"-wal", "-shm"}) {
        const auto from = WithSuffix(path, companion);
        if (!error && std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, WithSuffix(aside, companion), error);
        }
    }
    return error ? std::filesystem::path() : aside;
}

// A key in double quotes, with control characters escaped so a report stays on one line.
std::string Quoted(const std::string& key) {
    std::string quoted = "\"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            quoted += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        quoted += escaped;
    }
    return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path path, std::ostream& diagnostics)
    : _path(std::move(path)), _diagnostics(diagnostics) {
    OpenResult result = OpenAndLoad();
    std::string problem = _table.Problem();
    if (result != OpenResult::Opened && ReadWithoutWriting(problem)) return;
    if (result == OpenResult::Broken) result = MoveAsideAndStartFresh(problem);
    if (result == OpenResult::Opened) return;
    _table.Close();
    _values.DeleteAll();
    _diagnostics << "prefs: cannot use " << _path << ": it " << problem
                 << "; preferences are kept in memory for this session only\n";
}

SqlitePrefs::~SqlitePrefs() {
    Save();  // waits for the writer thread first
    StopWriter();
}

int SqlitePrefs::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

void SqlitePrefs::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    if (_recording) return _recording->push_back({PendingWrite::PutInt, key, value, {}});
    Write("store", &key, [&] { return _table.PutInt(key, value); });
}

std::string SqlitePrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void SqlitePrefs::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    if (_recording) return _recording->push_back({PendingWrite::PutString, key, 0, value});
    Write("store", &key, [&] { return _table.PutString(key, value); });
}

bool SqlitePrefs::HasKey(const std::string& key) const {
    return _values.HasKey(key);
}

void SqlitePrefs::DeleteKey(const std::string& key) {
    _values.DeleteKey(key);
    if (_recording) return _recording->push_back({PendingWrite::Delete, key, 0, {}});
    Write("delete", &key, [&] { return _table.Delete(key); });
}

void SqlitePrefs::DeleteAll() {
    _values.DeleteAll();
    if (_recording) return _recording->push_back({PendingWrite::DeleteAll, {}, 0, {}});
    Write("delete every key", nullptr, [&] { return _table.DeleteAll(); });
}

void SqlitePrefs::Save() {
    WaitForWrites();
    if (!_unsaved || !_table.IsOpen() || _batchDepth > 0) return;
    _unsaved = !WriteEverything();
    if (_unsaved) ReportLostWrite("write the preferences again");
}

// The outer batch is the transaction; a batch inside it is a savepoint, so it can be undone on
// its own. Once a statement of the batch failed, SQLite may have ended the transaction already, so
// nothing more of the batch goes to the file, the outer end rolls back whatever is left of it and
// reports the batch once.
void SqlitePrefs::Batch(const std::function<void(Prefs&)>& writes) {
    const MemoryPrefs before = _values;
    if (_recording) {  // inside a background batch: undone on its own, lands with it
        const size_t made = _recording->size();
        try {
            writes(*this);
        } catch (...) {
            _values = before;
            _recording->resize(made);
            throw;
        }
        return;
    }
    const bool outer = _batchDepth == 0;
    if (outer) _batchFailed = false;
    ++_batchDepth;
    Command(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT batch");
    try {
        writes(*this);
    } catch (...) {
        _values = before;
        EndBatch(outer, /*keep=*/false);
        throw;
    }
    EndBatch(outer, /*keep=*/true);
}

PrefsTable::OpenResult SqlitePrefs::OpenAndLoad(bool readOnly) {
    OpenResult result = readOnly ? _table.OpenReadOnly(_path) : _table.Open(_path);
    std::vector<std::string> unusableKeys;
    if (result == OpenResult::Opened) result = _table.Load(_values, unusableKeys);
    for (const auto& key : unusableKeys) {
        _diagnostics << "prefs: ignoring " << Quoted(key) << " in " << _path
                     << ": its stored value does not fit its kind\n";
    }
    return result;
}

// A file that reads is never moved aside for being read-only: the session runs on its values.
bool SqlitePrefs::ReadWithoutWriting(const std::string& problem) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(_path, error)) return false;
    _values.DeleteAll();
    const OpenResult result = OpenAndLoad(/*readOnly=*/true);
    _table.Close();
    if (result != OpenResult::Opened) {
        _values.DeleteAll();
        return false;
    }
    _diagnostics << "prefs: " << _path << " " << problem
                 << "; playing on its values, kept in memory for this session only; nothing is "
                    "written to it\n";
    return true;
}

PrefsTable::OpenResult SqlitePrefs::MoveAsideAndStartFresh(std::string& problem) {
    std::error_code error;
    const auto aside = MoveAside(_path, error);
    if (error) {
        problem += ", and moving it aside failed (" + error.message() + ")";
        return OpenResult::Unavailable;
    }
    _diagnostics << "prefs: " << _path << " " << problem << "; moved it to " << aside
                 << " and started with empty preferences\n";
    _values.DeleteAll();
    const OpenResult result = OpenAndLoad();
    problem = _table.Problem();
    return result;
}

// Runs one statement for the file, after whatever the writer thread still has. False only when
// it failed just now; true when it worked or had nothing to do (no file, or a batch that already
// failed).
bool SqlitePrefs::Persist(const std::function<bool()>& statement) {
    WaitForWrites();
    if (!_table.IsOpen() || (_batchDepth > 0 && _batchFailed)) return true;
    if (statement()) return true;
    _unsaved = true;
    if (_batchDepth > 0) _batchFailed = true;
    return false;
}

// A write outside a batch reports its own failure; inside one it is listed for the batch's report.
void SqlitePrefs::Write(const char* verb, const std::string* key,
                        const std::function<bool()>& statement) {
    const auto what = [&] { return key ? std::string(verb) + " " + Quoted(*key) : verb; };
    if (_batchDepth > 0) _batchWrites.push_back(what());
    if (!Persist(statement) && _batchDepth == 0) ReportLostWrite(what());
}

void SqlitePrefs::Command(const char* sql) {
    Persist([&] { return _table.Execute(sql); });
}

void SqlitePrefs::EndBatch(bool outer, bool keep) {
    if (!outer) {
        Command(keep ? "RELEASE batch" : "ROLLBACK TO batch; RELEASE batch");
    } else if (keep) {
        Command("COMMIT");
    }
    --_batchDepth;
    if (!outer) return;
    if (_table.InTransaction()) _table.Execute("ROLLBACK");  // a statement failed: none of it lands
    if (_batchFailed && keep) ReportLostWrite("write a batch (" + Joined(_batchWrites) + ")");
    _batchWrites.clear();
}

// One transaction that makes the file match memory.
bool SqlitePrefs::WriteEverything() {
    if (!_table.Execute("BEGIN IMMEDIATE")) return false;
    bool written = _table.DeleteAll();
    for (const auto& [key, value] : _values.Values()) {
        if (!written) break;
        const auto* number = std::get_if<int>(&value);
        written = number ? _table.PutInt(key, *number)
                         : _table.PutString(key, std::get<std::string>(value));
    }
    written = written && _table.Execute("COMMIT");
    if (_table.InTransaction()) _table.Execute("ROLLBACK");
    return written;
}

void SqlitePrefs::ReportLostWrite(const std::string& what) {
    _diagnostics << "prefs: could not " << what << " in " << _path << ": it " << _table.Problem()
                 << "; kept in memory, written again at the next save\n";
}

// The writes are made in memory now and recorded; the recording goes to the writer thread as one
// transaction. Inside another batch it lands with that one. A store with writes the file lacks
// writes at once, so that its retry of everything is not put off; one without a file has nothing
// to hand over. When no thread can be started, this thread commits.
void SqlitePrefs::BatchInBackground(const std::function<void(Prefs&)>& writes) {
    if (_recording || _batchDepth > 0) return Batch(writes);
    if (!_table.IsOpen() || _unsaved) {
        Batch(writes);
        Save();
        return;
    }
    const MemoryPrefs before = _values;
    Transaction transaction;
    _recording = &transaction;
    try {
        writes(*this);
    } catch (...) {
        _recording = nullptr;
        _values = before;
        throw;
    }
    _recording = nullptr;
    if (transaction.empty()) return;
    std::unique_lock lock(_queueLock);
    if (!_writer.joinable()) {
        try {
            _writer = std::thread([this] { RunWriter(); });
        } catch (const std::system_error&) {
            lock.unlock();
            Commit(transaction);
            return;
        }
    }
    _queue.push_back(std::move(transaction));
    _queueChanged.notify_all();
}

void SqlitePrefs::WaitForWrites() {
    std::unique_lock lock(_queueLock);
    _queueChanged.wait(lock, [this] { return _queue.empty() && !_writing; });
}

void SqlitePrefs::RunWriter() {
    std::unique_lock lock(_queueLock);
    for (;;) {
        _queueChanged.wait(lock, [this] { return !_queue.empty() || _stopping; });
        if (_queue.empty()) return;
        Transaction transaction = std::move(_queue.front());
        _queue.pop_front();
        _writing = true;
        lock.unlock();
        try {
            Commit(transaction);
        } catch (...) {  // out of memory: the values are still in memory, for the next Save()
            _unsaved = true;
        }
        lock.lock();
        _writing = false;
        _queueChanged.notify_all();
    }
}

void SqlitePrefs::StopWriter() {
    {
        std::lock_guard lock(_queueLock);
        _stopping = true;
        _queueChanged.notify_all();
    }
    if (_writer.joinable()) _writer.join();
}

// As Batch lands an outer transaction: all of it or, reported, none of it.
void SqlitePrefs::Commit(const Transaction& transaction) {
    std::vector<std::string> made;
    bool written = _table.Execute("BEGIN IMMEDIATE");
    for (const PendingWrite& write : transaction) {
        switch (write.kind) {
            case PendingWrite::PutInt:
                made.push_back("store " + Quoted(write.key));
                written = written && _table.PutInt(write.key, write.number);
                break;
            case PendingWrite::PutString:
                made.push_back("store " + Quoted(write.key));
                written = written && _table.PutString(write.key, write.text);
                break;
            case PendingWrite::Delete:
                made.push_back("delete " + Quoted(write.key));
                written = written && _table.Delete(write.key);
                break;
            case PendingWrite::DeleteAll:
                made.push_back("delete every key");
                written = written && _table.DeleteAll();
                break;
        }
    }
    written = written && _table.Execute("COMMIT");
    if (_table.InTransaction()) _table.Execute("ROLLBACK");
    if (written) return;
    _unsaved = true;
    ReportLostWrite("write a batch (" + Joined(made) + ")");
}

}  // namespace engine
