#include "engine/storage/PrefsTable.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;  // another running copy of the game may hold a lock

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " int_value INTEGER,"
    " text_value TEXT)";

const char* Describe(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            return "is not a database";
        case SQLITE_CORRUPT:
            return "is damaged";
        case SQLITE_CANTOPEN:
            return "cannot be opened";
        case SQLITE_READONLY:
            return "cannot be written";
        case SQLITE_IOERR:
            return "could not be read or written";
        case SQLITE_FULL:
            return "cannot grow, the disk is full";
        case SQLITE_BUSY:
            return "is locked by another program";
        default:
            return "could not be used";
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

// "file:" and the path, with the characters a URI gives a meaning of their own escaped.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// Columns: key, kind, int_value, text_value.
bool ReadRow(sqlite3_stmt* row, MemoryPrefs& values) {
    const std::string key = ColumnText(row, 0);
    if (ColumnText(row, 1) == "int") {
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return false;
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < INT_MIN || number > INT_MAX) return false;
        values.SetInt(key, static_cast<int>(number));
        return true;
    }
    if (sqlite3_column_type(row, 3) != SQLITE_TEXT) return false;
    values.SetString(key, ColumnText(row, 3));
    return true;
}

}  // namespace

// The file is judged before anything changes in it, so a file moved aside keeps its bytes. WAL
// with synchronous=FULL syncs the log at every commit: nothing rests in a buffer once a write
// returns.
PrefsTable::OpenResult PrefsTable::Open(const std::filesystem::path& path) {
    Close();
    std::error_code error;
    const bool fileExisted = std::filesystem::exists(path, error);
    std::filesystem::create_directories(path.parent_path(), error);  // if it fails, opening says so
    const bool opened = Connect(path) && Execute("PRAGMA synchronous = FULL") && QuickCheck() &&
                        Execute(kCreateTable) && PrepareAll() &&
                        Execute("PRAGMA journal_mode = WAL");
    if (opened) return OpenResult::Opened;
    const OpenResult verdict = Verdict(fileExisted);
    Close();
    return verdict;
}

// A folder that cannot be written has no room for the shared-memory file a log-mode database
// wants even for reading; without a log on disk the file alone is the whole database, so it may
// then be read as immutable.
PrefsTable::OpenResult PrefsTable::OpenReadOnly(const std::filesystem::path& path) {
    Close();
    std::error_code error;
    const bool hasLog = std::filesystem::exists(path.string() + "-wal", error);
    for (const bool immutable : {false, true}) {
        if (immutable && hasLog) break;
        const bool opened =
            ConnectReadOnly(path, immutable) && QuickCheck() &&
            Prepare("SELECT key, kind, int_value, text_value FROM prefs", _selectAll);
        if (opened) return OpenResult::Opened;
        Close();
        const int primary = _code & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::Broken;
    }
    return OpenResult::Unavailable;
}

PrefsTable::OpenResult PrefsTable::Load(MemoryPrefs& values,
                                        std::vector<std::string>& unusableKeys) {
    sqlite3_stmt* select = _selectAll.get();
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        if (!ReadRow(select, values)) unusableKeys.push_back(ColumnText(select, 0));
    }
    sqlite3_reset(select);
    if (code == SQLITE_DONE) {
        // The file passed every check: from now on closing it folds the log back in.
        sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Opened;
    }
    Fail(code);
    const OpenResult verdict = Verdict(/*fileExisted=*/true);
    Close();
    return verdict;
}

void PrefsTable::Close() {
    _putInt.reset();
    _putString.reset();
    _delete.reset();
    _deleteAll.reset();
    _selectAll.reset();
    _db.reset();
}

bool PrefsTable::PutInt(const std::string& key, int value) {
    sqlite3_stmt* statement = _putInt.get();
    return BindText(statement, 1, key) && sqlite3_bind_int(statement, 2, value) == SQLITE_OK
               ? Run(statement)
               : Fail(sqlite3_errcode(_db.get()));
}

bool PrefsTable::PutString(const std::string& key, const std::string& value) {
    sqlite3_stmt* statement = _putString.get();
    return BindText(statement, 1, key) && BindText(statement, 2, value)
               ? Run(statement)
               : Fail(sqlite3_errcode(_db.get()));
}

bool PrefsTable::Delete(const std::string& key) {
    return BindText(_delete.get(), 1, key) ? Run(_delete.get()) : Fail(sqlite3_errcode(_db.get()));
}

bool PrefsTable::DeleteAll() {
    return Run(_deleteAll.get());
}

bool PrefsTable::Execute(const char* sql) {
    const int code = sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || Fail(code);
}

bool PrefsTable::InTransaction() const {
    return _db && !sqlite3_get_autocommit(_db.get());
}

bool PrefsTable::Connect(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(db);  // SQLite hands out a handle even when opening fails
    if (code != SQLITE_OK) return Fail(code);
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(SQLITE_READONLY);
    // Until the file is judged sound, closing must not fold its log into it (or delete the log).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    return true;
}

bool PrefsTable::ConnectReadOnly(const std::filesystem::path& path, bool immutable) {
    sqlite3* db = nullptr;
    const std::string name = immutable ? FileUri(path) + "?immutable=1" : path.string();
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    _db.reset(db);
    if (code != SQLITE_OK) return Fail(code);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    return true;
}

bool PrefsTable::QuickCheck() {
    SqliteStatement check;
    if (!Prepare("PRAGMA quick_check(1)", check)) return false;
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail(code);
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict == "ok") return true;
    _code = SQLITE_CORRUPT;
    _problem = "failed its integrity check (" + verdict + ")";
    return false;
}

bool PrefsTable::Prepare(const char* sql, SqliteStatement& statement) {
    sqlite3_stmt* prepared = nullptr;
    const int code =
        sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement.reset(prepared);
    return code == SQLITE_OK || Fail(code);
}

bool PrefsTable::PrepareAll() {
    if (PrepareStatements()) return true;
    if ((_code & 0xff) == SQLITE_ERROR) {
        _problem = std::string("holds a prefs table of another layout (") +
                   sqlite3_errmsg(_db.get()) + ")";
    }
    return false;
}

bool PrefsTable::PrepareStatements() {
    return Prepare(
               "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value)"
               " VALUES (?1, 'int', ?2, NULL)",
               _putInt) &&
           Prepare(
               "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value)"
               " VALUES (?1, 'text', NULL, ?2)",
               _putString) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", _delete) &&
           Prepare("DELETE FROM prefs", _deleteAll) &&
           Prepare("SELECT key, kind, int_value, text_value FROM prefs", _selectAll);
}

// Steps a write statement to its end and readies it for the next call. Bound texts are released
// here too, since they point into the caller's strings.
bool PrefsTable::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE || Fail(code);
}

bool PrefsTable::Fail(int code) {
    _code = code;
    _problem = Describe(code);
    if (_db && sqlite3_errcode(_db.get()) != SQLITE_OK) {
        _problem += std::string(" (") + sqlite3_errmsg(_db.get()) + ")";
    }
    return false;
}

// A file that exists but cannot be opened or written, or holds something SQLite cannot use
// (including a table of ours laid out differently), is at fault itself.
PrefsTable::OpenResult PrefsTable::Verdict(bool fileExisted) const {
    switch (_code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Broken;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_ERROR:
            return fileExisted ? OpenResult::Broken : OpenResult::Unavailable;
        default:
            return OpenResult::Unavailable;
    }
}

}  // namespace engine
