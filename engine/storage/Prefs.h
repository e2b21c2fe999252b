#pragma once
// What the game keeps between runs: integers and texts by key (coins, the level reached, a saved
// board). A key holds one kind at a time: setting an int replaces a text under the same key and
// the other way round, and reading the wrong kind gives the default. Reads always reflect the
// writes made before them. Game-thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Every write is already durable when it returns (but for BatchInBackground's, below); Save
    // is kept for callers that ask, and is where a store that could not write retries (see
    // SqlitePrefs).
    virtual void Save() = 0;

    // Runs `writes` against this store as one transaction: all of its writes land, or none do.
    // Reads inside see the writes made so far. When `writes` throws, every write it made is
    // undone and the exception goes on to the caller. A Batch inside a Batch is undone on its
    // own when it throws, and otherwise lands with the outer one. Used for a saved board and
    // its move count, which must never disagree.
    virtual void Batch(const std::function<void(Prefs&)>& writes) = 0;

    // A Batch whose writing to disk may go on after it returns, so that a frame does not wait
    // for the disk: reads see its writes at once, and the file gets them whole and in order with
    // every other write. It is durable once WaitForWrites returns, and once any other write made
    // after it returns (each waits for what came before). A failure is reported as a Batch's.
    // Here, and in a store without a writer of its own, it is a Batch.
    virtual void BatchInBackground(const std::function<void(Prefs&)>& writes) { Batch(writes); }
    // Returns once every write made so far is on disk, or has been reported as failed.
    virtual void WaitForWrites() {}
};

// The per-user folder for the game's files, created if missing: $HIVESTACK_DATA_DIR when set
// (tests point it at a scratch folder), else $XDG_DATA_HOME/hivestack, else
// ~/.local/share/hivestack. Never throws: a folder that cannot be created is still returned,
// and opening a file in it falls back the way the caller chooses.
std::filesystem::path DefaultDataFolder();
// The file CurrentPrefs() opens by default: DefaultDataFolder() / "prefs.sqlite3".
std::filesystem::path DefaultPrefsPath();

// The store the game uses. Until one is installed it is OpenDefaultPrefs(), opened at the first
// call.
Prefs& CurrentPrefs();

// The platform's own store: an SqlitePrefs on DefaultPrefsPath() on the desktop
// (DefaultPrefs.cpp), the page's localStorage in the browser (engine/web). Each build links one.
std::unique_ptr<Prefs> OpenDefaultPrefs();

// Replaces the current store (tests install a MemoryPrefs); nullptr goes back to the lazy
// default. References from earlier CurrentPrefs() calls are invalid afterwards.
void SetCurrentPrefs(std::unique_ptr<Prefs> prefs);

}  // namespace engine
