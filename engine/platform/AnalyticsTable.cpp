/*
 * Queues analytics records in an SQLite table and reads them back in insertion order. Open
 * prepares the connection, the table and the insert statement, and Append then runs that statement
 * once per record inside one transaction. Failures while writing go through Succeeded, which keeps
 * their text for Problem. ReadAll stands apart: it uses a connection of its own and throws when
 * reading fails.
 */
#include "engine/platform/AnalyticsTable.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Error.h"

namespace engine {
namespace {

// Short, so a lock held elsewhere never stalls a frame for long: an event that cannot be written
// now stays in memory and goes with the next one.
constexpr int kBusyTimeoutMilliseconds = 500;

// The CHECK list has to match what KindName returns: a kind missing here makes the insert fail,
// and with it the whole batch.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " session TEXT NOT NULL,"
    " time_utc TEXT NOT NULL,"
    " time_unix_ms INTEGER NOT NULL,"
    " kind TEXT NOT NULL"
    "  CHECK (kind IN ('level_started', 'level_completed', 'level_failed', 'custom')),"
    " name TEXT,"
    " level INTEGER NOT NULL,"
    " params TEXT)";

constexpr const char* kInsert =
    "INSERT INTO analytics_events"
    " (session, time_utc, time_unix_ms, kind, name, level, params)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

// ReadRow picks columns by position, so a change of order here must be made there too.
constexpr const char* kSelectAll =
    "SELECT session, time_utc, time_unix_ms, kind, name, level, params"
    " FROM analytics_events ORDER BY id";

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay
    // unchanged until the bindings are cleared.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool BindOptionalText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
    return text ? BindText(statement, index, *text)
                : sqlite3_bind_null(statement, index) == SQLITE_OK;
}

std::optional<std::string> ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return std::nullopt;
    // The length comes from SQLite rather than from a terminator, so a zero byte inside the text
    // does not cut it short.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Columns as kSelectAll lists them.
AnalyticsRecord ReadRow(sqlite3_stmt* row) {
    return {ColumnText(row, 0).value_or(""),
            ColumnText(row, 1).value_or(""),
            sqlite3_column_int64(row, 2),
            ColumnText(row, 3).value_or(""),
            ColumnText(row, 4),
            sqlite3_column_int(row, 5),
            ColumnText(row, 6)};
}

[[noreturn]] void Unreadable(const std::filesystem::path& path, sqlite3* db, int code) {
    const std::string problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw InputError("analytics: cannot read the queued events in " + path.string() + ": " +
                     problem);
}

}  // namespace

bool AnalyticsTable::Open(const std::filesystem::path& path) {
    Close();
    std::error_code ignored;  // a folder that cannot be made fails the open below
    std::filesystem::create_directories(path.parent_path(), ignored);
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Stored before the code is checked, so that Succeeded can read the message from the handle
    // and Close can release it.
    _db.reset(db);  // SQLite hands out a handle even when opening fails
    if (Succeeded(code)) sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    // The order matters: the busy timeout is already set when the first statement may meet a lock,
    // and the insert can only be prepared once its table exists.
    const bool opened = Succeeded(code) && Execute("PRAGMA journal_mode = WAL") &&
                        Execute("PRAGMA synchronous = FULL") && Execute(kCreateTable) &&
                        PrepareInsert();
    // Close leaves the problem text alone, so the reason can still be read afterwards.
    if (!opened) Close();
    return opened;
}

void AnalyticsTable::Close() {
    // The statement belongs to the connection, so it has to go first.
    _insert.reset();
    _db.reset();
}

bool AnalyticsTable::Append(const std::vector<AnalyticsRecord>& records) {
    // IMMEDIATE takes the write lock at the start, so a lock held elsewhere fails the call before
    // any record is inserted.
    if (!IsOpen() || !Execute("BEGIN IMMEDIATE")) return false;
    bool written = true;
    for (const auto& record : records) {
        // After the first failure the remaining records are skipped, and so is the COMMIT.
        written = written && Insert(record);
    }
    written = written && Execute("COMMIT");
    // Autocommit is off only while a transaction is open, and some errors make SQLite roll back by
    // itself. The rollback bypasses Execute so that its result cannot replace the problem already
    // kept.
    if (!sqlite3_get_autocommit(_db.get()))
        sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return written;
}

std::vector<AnalyticsRecord> AnalyticsTable::ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    sqlite3* opened = nullptr;
    // Without the CREATE flag, reading never makes a new file.
    int code = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // Takes ownership before the check because a failed open can still return a handle; being
    // declared before the statement, it is also released after it.
    const SqliteDatabase db(opened);
    if (code != SQLITE_OK) Unreadable(path, opened, code);
    sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);
    sqlite3_stmt* prepared = nullptr;
    code = sqlite3_prepare_v2(opened, kSelectAll, -1, &prepared, nullptr);
    const SqliteStatement select(prepared);
    if (code != SQLITE_OK) {
        // SQLite reports a missing table with the same general code as other SQL errors, so only
        // the message tells them apart.
        if (std::string(sqlite3_errmsg(opened)).starts_with("no such table")) return {};
        Unreadable(path, opened, code);
    }
    std::vector<AnalyticsRecord> records;
    while ((code = sqlite3_step(prepared)) == SQLITE_ROW) records.push_back(ReadRow(prepared));
    // The loop stops on anything but a row; only SQLITE_DONE means the list is complete, so a
    // partial one is not returned.
    if (code != SQLITE_DONE) Unreadable(path, opened, code);
    return records;
}

bool AnalyticsTable::Execute(const char* sql) {
    return Succeeded(sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr));
}

bool AnalyticsTable::PrepareInsert() {
    sqlite3_stmt* insert = nullptr;
    const int code =
        sqlite3_prepare_v3(_db.get(), kInsert, -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    _insert.reset(insert);
    return Succeeded(code);
}

// Bound texts point into the record, so they are released before returning.
bool AnalyticsTable::Insert(const AnalyticsRecord& record) {
    sqlite3_stmt* insert = _insert.get();
    const bool bound = BindText(insert, 1, record.session) && BindText(insert, 2, record.time) &&
                       sqlite3_bind_int64(insert, 3, record.unixMilliseconds) == SQLITE_OK &&
                       BindText(insert, 4, record.kind) &&
                       BindOptionalText(insert, 5, record.name) &&
                       sqlite3_bind_int(insert, 6, record.level) == SQLITE_OK &&
                       BindOptionalText(insert, 7, record.params);
    // When a bind fails the statement is not run, and the code is taken from the connection
    // instead.
    const int code = bound ? sqlite3_step(insert) : sqlite3_errcode(_db.get());
    // The statement is shared by all inserts, and SQLite refuses new bindings on one that has been
    // stepped but not reset.
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    // A finished insert reports SQLITE_DONE, which Succeeded would take for a failure.
    return Succeeded(code == SQLITE_DONE ? SQLITE_OK : code);
}

// True for SQLITE_OK; otherwise keeps SQLite's words for the failure in Problem().
bool AnalyticsTable::Succeeded(int code) {
    if (code == SQLITE_OK) return true;
    // The connection's message is the more detailed one; the general text for the code serves when
    // there is no connection or it holds no error.
    _problem = _db && sqlite3_errcode(_db.get()) != SQLITE_OK ? sqlite3_errmsg(_db.get())
                                                              : sqlite3_errstr(code);
    return false;
}

}  // namespace engine
