#pragma once
// The analytics queue inside the stored-preferences file, and nothing more: the table
// analytics_events, its own connection, its prepared statements. Nothing here throws or reports
// while writing; every call says whether it worked and Problem() says what went wrong last.
// SqliteAnalytics decides what to do.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsRecord.h"
#include "engine/storage/SqliteHandles.h"

namespace engine {

class AnalyticsTable {
public:
    AnalyticsTable() = default;
    AnalyticsTable(const AnalyticsTable&) = delete;
    AnalyticsTable& operator=(const AnalyticsTable&) = delete;

    // Opens or creates `path` (and its folder) in WAL mode, which lets the preferences' own
    // connection share the file, with synchronous=FULL, so an append is on disk when it returns;
    // creates the table if missing. Closed again when any of it fails.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Appends the records in order as one transaction: all of them land or none do.
    bool Append(const std::vector<AnalyticsRecord>& records);

    // What went wrong last, as a phrase about the file: "is not a database (...)".
    const std::string& Problem() const { return _problem; }

    // Every queued record of the file at `path`, oldest first. A missing file or a file without
    // the table holds none; a file that cannot be read throws InputError naming it.
    static std::vector<AnalyticsRecord> ReadAll(const std::filesystem::path& path);

private:
    bool Execute(const char* sql);
    bool PrepareInsert();
    bool Insert(const AnalyticsRecord& record);
    bool Succeeded(int code);

    SqliteDatabase _db;  // declared first: the statement closes before it
    SqliteStatement _insert;
    std::string _problem;
};

}  // namespace engine
