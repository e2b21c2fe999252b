#pragma once
// The preferences table inside one SQLite file, and nothing more: opening and checking the file,
// the prepared statements, the transaction commands. Nothing here throws or reports; every call
// says whether it worked and Problem() says what went wrong last. SqlitePrefs decides what to do.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/SqliteHandles.h"

namespace engine {

class PrefsTable {
public:
    enum class OpenResult {
        Opened,
        Broken,       // the file is there but is no usable preferences database: move it aside
        Unavailable,  // anything else: a folder that cannot hold the file, a lock held too long
    };

    PrefsTable() = default;
    PrefsTable(const PrefsTable&) = delete;
    PrefsTable& operator=(const PrefsTable&) = delete;

    // Opens or creates `path` (and its folder) in WAL mode with synchronous=FULL, so a write is on
    // disk when its call returns; checks the file with quick_check and creates the table if
    // missing. Nothing is written to a file before it passes, and the file is closed again when
    // it does not; until Load succeeds, closing leaves its log untouched.
    OpenResult Open(const std::filesystem::path& path);
    // Opens an existing file only to read it, when Open could not have it for writing (a
    // read-only file or folder): it is checked the same way, and nothing is created or written,
    // not even a log. Load it, then Close it: the session runs on its values in memory.
    OpenResult OpenReadOnly(const std::filesystem::path& path);
    // Reads every row into `values`. Rows whose value does not fit their kind (only an outside
    // edit makes one) are left out and their keys added to `unusableKeys`.
    OpenResult Load(MemoryPrefs& values, std::vector<std::string>& unusableKeys);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Each is one statement, committed on its own unless a transaction is open.
    bool PutInt(const std::string& key, int value);
    bool PutString(const std::string& key, const std::string& value);
    bool Delete(const std::string& key);
    bool DeleteAll();
    // Runs transaction commands given as SQL text ("BEGIN IMMEDIATE", "RELEASE batch", ...).
    bool Execute(const char* sql);
    bool InTransaction() const;

    // What went wrong last, as a phrase about the file: "is not a database (...)".
    const std::string& Problem() const { return _problem; }

private:
    bool Connect(const std::filesystem::path& path);
    bool ConnectReadOnly(const std::filesystem::path& path, bool immutable);
    bool QuickCheck();
    bool Prepare(const char* sql, SqliteStatement& statement);
    bool PrepareAll();
    bool PrepareStatements();
    bool Run(sqlite3_stmt* statement);
    bool Fail(int code);
    OpenResult Verdict(bool fileExisted) const;

    SqliteDatabase _db;  // declared first: statements close before it
    SqliteStatement _putInt, _putString, _delete, _deleteAll, _selectAll;
    int _code = 0;  // SQLite's result code of the last failure
    std::string _problem;
};

}  // namespace engine
