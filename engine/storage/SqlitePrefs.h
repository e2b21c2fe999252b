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
//
// BatchInBackground hands its transaction to a writer thread (started with the first one), so the
// caller's frame does not wait for the disk. The thread takes transactions one at a time in the
// order they were made; every other call that writes to the file first waits until the thread has
// nothing left, so the file sees all writes in the order the game made them and only one thread
// uses the connection at a time. A background batch that fails is reported by the thread as a
// Batch's is, and its values are written again at the next Save().
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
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
    void BatchInBackground(const std::function<void(Prefs&)>& writes) override;
    void WaitForWrites() override;

    // False when this session keeps its preferences in memory only.
    bool IsPersistent() const { return _table.IsOpen(); }

private:
    // One write of a background batch, kept until the writer thread makes it.
    struct PendingWrite {
        enum Kind { PutInt, PutString, Delete, DeleteAll } kind;
        std::string key;
        int number = 0;
        std::string text;
    };
    using Transaction = std::vector<PendingWrite>;

    PrefsTable::OpenResult OpenAndLoad(bool readOnly = false);
    bool ReadWithoutWriting(const std::string& problem);
    PrefsTable::OpenResult MoveAsideAndStartFresh(std::string& problem);
    bool Persist(const std::function<bool()>& statement);
    void Write(const char* verb, const std::string* key, const std::function<bool()>& statement);
    void Command(const char* sql);
    void EndBatch(bool outer, bool keep);
    bool WriteEverything();
    void ReportLostWrite(const std::string& what);
    void Commit(const Transaction& transaction);  // on the writer thread
    void RunWriter();
    void StopWriter();

    std::filesystem::path _path;
    std::ostream& _diagnostics;
    PrefsTable _table;    // closed when the session runs from memory
    MemoryPrefs _values;  // everything stored, as the game last wrote it
    int _batchDepth = 0;
    bool _batchFailed = false;  // a write of the running batch failed: it must not land
    // Memory holds writes the file lacks; Save() writes everything. Set by the writer thread too.
    std::atomic<bool> _unsaved = false;
    std::vector<std::string> _batchWrites;  // what the running batch wrote, for its report
    Transaction* _recording = nullptr;      // the background batch being made, if any

    // The writer thread and its queue. The file, _table and the reports on _diagnostics belong to
    // the thread while it holds a transaction and to the caller's thread otherwise.
    std::thread _writer;
    std::mutex _queueLock;
    std::condition_variable _queueChanged;
    std::deque<Transaction> _queue;
    bool _writing = false;   // the thread holds a transaction taken from the queue
    bool _stopping = false;  // the store is closing: the thread ends once the queue is empty
};

}  // namespace engine
