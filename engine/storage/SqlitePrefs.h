#pragma once
// The game's stored preferences: one SQLite file, every write on disk before its call returns, so
// even a killed process loses nothing. Reads come from a copy in memory, loaded at open.
//
// Trouble with the file never reaches game code, and nothing already stored is thrown away:
// - A file that cannot be opened, is not a database, fails its integrity check or holds a prefs
//   table of another layout is moved aside to "<name>.corrupt-<UTC time>" (its -wal and -shm
//   files with it); one line on `diagnostics` names the file, what was wrong and where it went,
//   and a fresh file is started.
// - A file that reads but cannot be written (a read-only file, or one in a read-only folder) is
//   read and left as it is: one line says so, and the session plays on its values in memory.
// - When no file can be used (a folder that cannot be created or written, a lock held by another
//   program), one line says so and the preferences live in memory for this session only.
// - A write that fails later (a full disk) reports one line naming the key and throws nothing:
//   the value stays in memory so the session goes on, and the whole store is written again at
//   the next Save() and when the store closes. When a Batch fails to land, none of it is in the
//   file, memory keeps all of it, and one line names every key it wrote.
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/PrefsTable.h"

namespace engine {

class SqlitePrefs final : public Prefs {
public:
    // Opens, creating if needed, the database at `path`, falling back as described above.
    explicit SqlitePrefs(std::filesystem::path path, std::ostream& diagnostics = std::cerr);
    ~SqlitePrefs() override;  // retries writes that failed, then closes the file
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes the whole store again if an earlier write failed; otherwise, and inside a Batch,
    // there is nothing to do.
    void Save() override;
    void Batch(const std::function<void(Prefs&)>& writes) override;

    // False when this session keeps its preferences in memory only.
    bool IsPersistent() const { return _table.IsOpen(); }

private:
    PrefsTable::OpenResult OpenAndLoad(bool readOnly = false);
    bool ReadWithoutWriting(const std::string& problem);
    PrefsTable::OpenResult MoveAsideAndStartFresh(std::string& problem);
    bool Persist(const std::function<bool()>& statement);
    void Write(const char* verb, const std::string* key, const std::function<bool()>& statement);
    void Command(const char* sql);
    void EndBatch(bool outer, bool keep);
    bool WriteEverything();
    void ReportLostWrite(const std::string& what);

    std::filesystem::path _path;
    std::ostream& _diagnostics;
    PrefsTable _table;    // closed when the session runs from memory
    MemoryPrefs _values;  // everything stored, as the game last wrote it
    int _batchDepth = 0;
    bool _batchFailed = false;  // a write of the running batch failed: it must not land
    bool _unsaved = false;      // memory holds writes the file lacks; Save() writes everything
    std::vector<std::string> _batchWrites;  // what the running batch wrote, for its report
};

}  // namespace engine
