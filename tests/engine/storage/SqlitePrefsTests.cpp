// The file-backed store when things go wrong: a killed process, a damaged file, a folder that
// cannot hold a file, a disk that fills up. Its everyday behaviour is in PrefsTests.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

#include "engine/storage/SqlitePrefs.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/ChildProcess.h"

namespace engine {
namespace {

using test::Lines;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using testing_support::SpawnThisTest;

// Carries the file's path to the child process. Its mere presence is what tells the test that it
// is running as the child.
constexpr const char* kKilledChildFile = "HIVESTACK_PREFS_KILLED_CHILD_FILE";

// The child's whole life: it writes in each of the ways the store offers and dies without closing
// anything. What the parent finds afterwards can only have been on disk already.
[[noreturn]] void WriteThenGetKilled(const char* path) {
    SqlitePrefs prefs(path);
    prefs.SetInt("coins", 250);
    prefs.SetString("level", "forest-3");
    prefs.Batch([](Prefs& p) {
        p.SetString("save", "board-after-move-12");
        p.SetInt("moves", 12);
    });
    // The deletion must survive too, so the parent expects no "level" although it was written
    // earlier.
    prefs.DeleteKey("level");
    // A background batch is on disk once a later write returns, or once the writes are waited for.
    prefs.BatchInBackground([](Prefs& p) {
        p.SetString("save", "board-after-move-13");
        p.SetInt("moves", 13);
    });
    // This write also vouches for the batch numbered 13, which was still allowed to be pending
    // before it.
    prefs.SetInt("coins", 240);
    prefs.BatchInBackground([](Prefs& p) {
        p.SetString("save", "board-after-move-14");
        p.SetInt("moves", 14);
    });
    // No write follows the batch numbered 14, so waiting is what guarantees that it is on disk.
    prefs.WaitForWrites();
    kill(getpid(), SIGKILL);  // no destructor, no Save, no exit handlers
    // The compiler does not know that kill ends the process, and a [[noreturn]] function must not
    // return. Were it ever reached, the parent would see a different signal and fail.
    std::abort();
}

TEST(SqlitePrefsProcess, WritesSurviveAKillRightAfterTheyReturn) {
    // The test runs in two processes. In the child the variable is set and this call never
    // returns; the parent finds it unset and carries on below.
    if (const char* childFile = std::getenv(kKilledChildFile)) WriteThenGetKilled(childFile);
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    const pid_t child = SpawnThisTest(kKilledChildFile, path.string());
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An ordinary exit or any other signal would mean that the child stopped before its last line,
    // and the values below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    std::ostringstream diagnostics;
    SqlitePrefs prefs(path, diagnostics);
    EXPECT_EQ(prefs.GetInt("coins"), 240);
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_EQ(prefs.GetString("save"), "board-after-move-14");
    EXPECT_EQ(prefs.GetInt("moves"), 14);
    EXPECT_EQ(diagnostics.str(), "");
}

// Background batches mixed with every other kind of write: reads see each at once, and the file,
// read by a second connection while the store is open and again after it closed, ends as memory
// does. A batch that throws leaves nothing in memory or in the file.
TEST(SqlitePrefsBackground, BatchesLandWholeAndInTheOrderTheyWereMade) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    std::ostringstream diagnostics;
    {
        SqlitePrefs prefs(path, diagnostics);
        // The remainders 9 of 10, 3 of 7 and 5 of 11 make the different kinds of write meet in
        // changing orders, while the growing board varies the size of the batches.
        for (int i = 0; i < 120; ++i) {
            const std::string board = "board-" + std::to_string(i) + std::string(i * 40, 'x');
            prefs.BatchInBackground([&](Prefs& p) {
                p.SetString("save", board);
                p.SetInt("moves", i);
                // coins is set in rounds 5, 16 and so on up to 115, and deleted in rounds 9, 19
                // and so on up to 119. The last delete comes after the last set, so the key must
                // be missing at the end.
                if (i % 10 == 9) p.DeleteKey("coins");
                p.Batch([&](Prefs& inner) { inner.SetInt("turns", i); });
            });
            // No waiting in between: the batch must be visible in memory as soon as the call
            // returns, whether or not it has reached the file.
            ASSERT_EQ(prefs.GetString("save"), board);
            if (i % 7 == 3) prefs.SetInt("moves", -i);  // waits, then writes
            if (i % 11 == 5) prefs.Batch([&](Prefs& p) { p.SetInt("coins", i); });
            // Wipes everything in mid-run; the later rounds write save, moves and turns again.
            if (i == 60) prefs.BatchInBackground([](Prefs& p) { p.DeleteAll(); });
        }
        prefs.BatchInBackground([](Prefs& p) { p.SetInt("moves", 500); });
        prefs.SetInt("moves", 501);  // lands after the batch before it
        // The exception must reach the caller of BatchInBackground, and neither the 999 nor the
        // new key may remain.
        EXPECT_THROW(prefs.BatchInBackground([](Prefs& p) {
            p.SetInt("moves", 999);
            p.SetString("thrown", "x");
            throw std::runtime_error("a write gone wrong");
        }),
                     std::runtime_error);
        EXPECT_EQ(prefs.GetInt("moves"), 501) << "the throw undid its batch in memory";
        EXPECT_FALSE(prefs.HasKey("thrown"));
        // The comparison below needs the queue to be empty, since the second connection sees only
        // what is in the file.
        prefs.WaitForWrites();
        std::ostringstream quiet;
        const SqlitePrefs file(path, quiet);
        for (const char* key : {"save", "moves", "coins", "turns", "thrown"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(file.HasKey(key), prefs.HasKey(key));
            // Compared inside EXPECT_TRUE so that a failure does not print two boards of several
            // thousand characters.
            EXPECT_TRUE(file.GetString(key) == prefs.GetString(key));
            // No round stores -1000, so a missing value cannot be mistaken for a stored one.
            EXPECT_EQ(file.GetInt(key, -1000), prefs.GetInt(key, -1000));
        }
        // Left pending on purpose: nothing waits for it except the closing of the store.
        prefs.BatchInBackground([](Prefs& p) { p.SetString("save", "the last one"); });
    }  // closing waits for the writer
    const SqlitePrefs reopened(path, diagnostics);
    EXPECT_EQ(reopened.GetString("save"), "the last one");
    EXPECT_EQ(reopened.GetInt("moves"), 501);
    // Comes from the batch nested in round 119, so nested writes travel to the file with their
    // outer batch.
    EXPECT_EQ(reopened.GetInt("turns"), 119);
    EXPECT_FALSE(reopened.HasKey("coins")) << "deleted by the last batch after it was set";
    EXPECT_EQ(diagnostics.str(), "");
}

// The same bytes on every run. Each is i * 37 + 11 cut to eight bits: 11, 48, 85, and at i = 7 the
// sum 270 becomes 14. The first byte is not the "S" that starts a SQLite file, so the header
// cannot match.
std::string Garbage(size_t size) {
    std::string garbage(size, '\0');
    for (size_t i = 0; i < size; ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    return garbage;
}

// With 400 values of 200 characters the file holds at least 80000 bytes, more than the largest
// page SQLite allows, so cutting it in half removes whole pages. The store is closed on return,
// before the caller touches the file.
void FillWithKeys(const std::filesystem::path& path, int count) {
    std::ostringstream ignored;
    SqlitePrefs prefs(path, ignored);
    prefs.Batch([&](Prefs& p) {
        for (int i = 0; i < count; ++i)
            p.SetString("key-" + std::to_string(i), std::string(200, 'v'));
    });
}

// Uses SQLite directly to make a valid database whose table has the expected name but other
// columns. Finding a table called prefs is therefore not enough to accept a file.
void CreateForeignDatabase(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, setting BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The one "<name>.corrupt-<UTC time>" file in `folder`.
std::filesystem::path MovedAsideFile(const TempFolder& folder) {
    const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)");
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // The whole name has to match, so a log moved along with the file, which has "-wal" after
        // the time, is not counted.
        if (std::regex_match(entry.path().filename().string(), asideName)) found.push_back(entry);
    }
    // An empty path stands for none as well as for more than one, so a caller that checks for it
    // also learns that the file was moved only once.
    return found.size() == 1 ? found[0] : std::filesystem::path();
}

// Every case follows the same path: make a broken file, remember its bytes, open a store on it,
// then check the moved file, the single report and the fresh file.
TEST(SqlitePrefsRecovery, ABrokenFileIsMovedAsideWholeAndAFreshOneIsUsed) {
    struct BrokenFileCase {
        const char* why;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;  // part of the report
    };
    const BrokenFileCase cases[] = {
        {"garbage bytes", [](const auto& path) { WriteBytes(path, Garbage(8192)); },
         "is not a database"},
        {"garbage with a log beside it",
         [](const auto& path) {
             WriteBytes(path, Garbage(4096));
             // A log belongs to its database. Left behind, it would lie beside the fresh file
             // under the name SQLite looks for.
             WriteBytes(test::WithSuffix(path, "-wal"), Garbage(1000));
         },
         "is not a database"},
        {"a database cut off halfway",
         [](const auto& path) {
             FillWithKeys(path, 400);
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         },
         "is damaged"},
        {"a database of someone else's making", CreateForeignDatabase, "another layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        const auto path = folder / "prefs.sqlite3";
        c.make(path);
        // Taken before the store opens, because afterwards the file at this path is a different
        // one.
        const std::string originalBytes = ReadBytes(path);
        const std::string originalLog = ReadBytes(test::WithSuffix(path, "-wal"));
        std::ostringstream diagnostics;
        {
            SqlitePrefs prefs(path, diagnostics);
            // The session must get a working new file here, not the fallback to memory.
            EXPECT_TRUE(prefs.IsPersistent());
            // Matters for the file cut in half, which did contain this key: nothing is salvaged
            // from it into the new one.
            EXPECT_FALSE(prefs.HasKey("key-0"));
            prefs.SetInt("coins", 5);
        }
        const auto aside = MovedAsideFile(folder);
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadBytes(aside) == originalBytes) << "the moved file keeps its bytes";
        EXPECT_TRUE(ReadBytes(test::WithSuffix(aside, "-wal")) == originalLog) << "its log too";
        const auto lines = Lines(diagnostics.str());
        ASSERT_EQ(lines.size(), 1u) << diagnostics.str();
        EXPECT_TRUE(Contains(lines[0], path.string())) << lines[0];
        EXPECT_TRUE(Contains(lines[0], aside.string())) << lines[0];
        EXPECT_TRUE(Contains(lines[0], c.problem)) << lines[0];

        // Shares the stream with the first store, so a count that stays at one shows that this
        // opening added no report.
        SqlitePrefs reopened(path, diagnostics);
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_EQ(Lines(diagnostics.str()).size(), 1u) << "the fresh file opens quietly";
    }
}

TEST(SqlitePrefsRecovery, AFolderThatCannotHoldTheFileLeavesTheSessionInMemory) {
    TempFolder folder;
    WriteBytes(folder / "a-file", "in the way");
    const auto path = folder / "a-file" / "prefs.sqlite3";
    std::ostringstream diagnostics;
    SqlitePrefs prefs(path, diagnostics);
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.SetInt("coins", 3);
    // With no file to write to, Save() must neither fail nor add a second line to the report.
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("coins"), 3);
    const auto lines = Lines(diagnostics.str());
    ASSERT_EQ(lines.size(), 1u) << diagnostics.str();
    EXPECT_TRUE(Contains(lines[0], path.string())) << lines[0];
    EXPECT_TRUE(Contains(lines[0], "memory")) << lines[0];
    EXPECT_EQ(ReadBytes(folder / "a-file"), "in the way");
}

// Runs `body` in a forked child that file permissions bind (root becomes nobody there) and
// gives back what it wrote; `exitCode` is the child's.
std::string RunBoundByPermissions(const std::function<void(std::ostream&)>& body, int& exitCode) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::ostringstream out;
        body(out);
        const std::string text = out.str();
        const bool written =
            write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 4);  // no exit handlers: the parent owns the test's state
    }
    // The parent must give up its own writing end, or the loop below would never see the end of
    // the pipe and would wait forever.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    // Reading comes before waiting for the child. A child with more text than the pipe holds would
    // block in its write, and a parent already waiting for it would never empty the pipe.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

// An intact file that cannot be written is read, never moved aside: the session plays on its
// values in memory, with one line saying so.
TEST(SqlitePrefsRecovery, AnIntactFileThatCannotBeWrittenIsReadAndLeftAsItIs) {
    struct ReadOnlyCase {
        const char* why;
        std::filesystem::perms folder, file;
        bool folderToChild;  // the child owns the folder, so it could move the file
    };
    using std::filesystem::perms;
    // In the second row the file may be written by anyone, so the folder alone is the obstacle:
    // SQLite has to create a journal or log beside the database before it can change it.
    const ReadOnlyCase cases[] = {
        {"a read-only file in a writable folder", perms(0755), perms(0444), true},
        {"a writable file in a read-only folder", perms(0555), perms(0666), false},
        {"both read-only", perms(0555), perms(0444), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        const auto path = folder / "prefs.sqlite3";
        {
            // Closed before the permissions change, so that both values are in the file and its
            // bytes are settled when they are recorded.
            SqlitePrefs prefs(path);
            prefs.SetInt("coins", 250);
            prefs.SetString("SaveLevelData", "{\"sizeX\": 5}");
        }
        const std::string originalBytes = ReadBytes(path);
        std::filesystem::permissions(path, c.file);
        std::filesystem::permissions(folder.Path(), c.folder);
        // Only needed under root, where the child turns into another user. Otherwise the child
        // runs as the folder's owner anyway.
        if (c.folderToChild && geteuid() == 0) {
            ASSERT_EQ(chown(folder.Path().c_str(), 65534, 65534), 0);
        }
        int exitCode = 0;
        const std::string out = RunBoundByPermissions(
            [&](std::ostream& report) {
                // The store lives in the inner block and the diagnostics are added after it, so
                // they include what closing it may say and come last in the text.
                std::ostringstream diagnostics;
                {
                    SqlitePrefs prefs(path, diagnostics);
                    report << "read " << prefs.GetInt("coins") << " "
                           << prefs.GetString("SaveLevelData") << "\n";
                    prefs.SetInt("coins", 7);
                    prefs.Save();
                    report << "then " << prefs.GetInt("coins") << "\n";
                }
                report << diagnostics.str();
            },
            exitCode);
        ASSERT_EQ(exitCode, 0) << out;
        const auto lines = Lines(out);
        // Two lines are the values reported by the body, which leaves exactly one for the store's
        // own message.
        ASSERT_EQ(lines.size(), 3u) << "one line of diagnostics:\n" << out;
        EXPECT_EQ(lines[0], "read 250 {\"sizeX\": 5}");
        EXPECT_EQ(lines[1], "then 7") << "the session goes on in memory";
        EXPECT_TRUE(Contains(lines[2], path.string())) << lines[2];
        EXPECT_TRUE(Contains(lines[2], "nothing is written to it")) << lines[2];
        EXPECT_TRUE(MovedAsideFile(folder).empty()) << "nothing moved aside";
        EXPECT_TRUE(ReadBytes(path) == originalBytes) << "nor changed";
        // Without write permission on the folder its contents could not be deleted when TempFolder
        // cleans up.
        std::filesystem::permissions(folder.Path(), perms::owner_all);
    }
}

// Every file write past `bytes` fails as it would on a full disk, until the guard ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit limited = _old;
        // Only the soft limit is lowered. The hard one stays, and so an ordinary user may raise
        // the soft limit again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The reverse of the constructor's order: the limit is lifted before the signal gets its
        // old handling back, so at no moment could a write over the limit end the process.
        setrlimit(RLIMIT_FSIZE, &_old);
        signal(SIGXFSZ, _oldHandler);
    }
    // A copy would put the old limit and handler back a second time, possibly while another guard
    // is still meant to hold.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST(SqlitePrefsFullDisk, FailedWritesAreReportedKeptAndWrittenAtTheNextSave) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    const std::string board(1 << 20, 'b');
    const std::string bigBoard(8 << 20, 'B');  // more than SQLite keeps in memory before writing
    std::ostringstream diagnostics;
    SqlitePrefs prefs(path, diagnostics);
    // Written before the limit applies, so the file holds one good value that the failures must
    // not harm.
    prefs.SetInt("coins", 10);
    {
        // The limit is 256 KiB, while the boards take 1 MiB and 8 MiB, so neither can fit.
        FileSizeLimit diskFull(256 << 10);
        EXPECT_NO_THROW(prefs.SetString("big", board));
        EXPECT_NO_THROW(prefs.Batch([&](Prefs& p) {
            p.SetInt("moves", 7);
            p.SetString("save", bigBoard);  // fails inside the batch, not at its commit
            // Set after the write that fails. It still has to be kept, named in the report and
            // written later with the rest of the batch.
            p.SetInt("level", 3);
        }));
        EXPECT_EQ(prefs.GetString("big"), board) << "the session goes on with the value";
        EXPECT_EQ(prefs.GetInt("moves"), 7);

        // A second connection shows what the file holds while the first store answers from memory.
        // The limit concerns writes only, so reading works.
        std::ostringstream quiet;
        const SqlitePrefs file(path, quiet);
        EXPECT_EQ(file.GetInt("coins"), 10);
        EXPECT_FALSE(file.HasKey("big"));
        EXPECT_FALSE(file.HasKey("moves")) << "a batch that failed left nothing in the file";
        EXPECT_FALSE(file.HasKey("save"));
        EXPECT_FALSE(file.HasKey("level"));
    }
    const auto lines = Lines(diagnostics.str());
    // One line for the single write and one for the batch, which names all three of its keys.
    ASSERT_EQ(lines.size(), 2u) << diagnostics.str();
    EXPECT_TRUE(Contains(lines[0], "\"big\"")) << lines[0];
    for (const char* key : {"\"moves\"", "\"save\"", "\"level\""}) {
        EXPECT_TRUE(Contains(lines[1], key)) << lines[1];
    }

    // The guard is gone, so there is room again, and Save() must bring everything that the file
    // lacks.
    prefs.Save();
    EXPECT_EQ(Lines(diagnostics.str()).size(), 2u) << "the retry worked quietly";
    const SqlitePrefs reopened(path, diagnostics);
    EXPECT_EQ(reopened.GetString("big"), board);
    EXPECT_EQ(reopened.GetInt("moves"), 7);
    EXPECT_EQ(reopened.GetString("save"), bigBoard);
    EXPECT_EQ(reopened.GetInt("level"), 3);
}

// A background batch the disk refuses is reported by the writer, naming its keys, kept in
// memory and written at the next Save(); while the file lacks it, the next background batch is
// written at once, so its failure cannot go unreported behind a success.
TEST(SqlitePrefsFullDisk, AFailedBackgroundBatchIsReportedKeptAndWrittenAtTheNextSave) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    const std::string bigBoard(8 << 20, 'B');
    std::ostringstream diagnostics;
    SqlitePrefs prefs(path, diagnostics);
    prefs.SetInt("coins", 10);
    {
        FileSizeLimit diskFull(256 << 10);
        prefs.BatchInBackground([&](Prefs& p) {
            p.SetString("save", bigBoard);
            p.SetInt("moves", 7);
        });
        EXPECT_EQ(prefs.GetInt("moves"), 7);
        // The report comes from the writer, so it can be counted on only after the wait; the value
        // in memory was there at once.
        prefs.WaitForWrites();
        ASSERT_EQ(Lines(diagnostics.str()).size(), 1u) << diagnostics.str();
        for (const char* key : {"\"save\"", "\"moves\"", "write a batch"})
            EXPECT_TRUE(Contains(diagnostics.str(), key)) << diagnostics.str();

        // Nothing waits after this batch, yet its failure must be in the stream when the call
        // returns. Two lines join the first one, for three in all. The added "2" tells this board
        // from the earlier one.
        prefs.BatchInBackground([&](Prefs& p) {
            p.SetString("save", bigBoard + "2");
            p.SetInt("moves", 8);
        });
        EXPECT_EQ(Lines(diagnostics.str()).size(), 3u)
            << "reported before it returned: the batch and the retry\n"
            << diagnostics.str();
        std::ostringstream quiet;
        const SqlitePrefs file(path, quiet);
        EXPECT_EQ(file.GetInt("coins"), 10);
        EXPECT_FALSE(file.HasKey("save"));
        EXPECT_FALSE(file.HasKey("moves"));
    }
    // Both batches failed, and what must land is the newest state: the board ending in "2" and
    // moves at 8, not the first batch's 7.
    prefs.Save();
    EXPECT_EQ(Lines(diagnostics.str()).size(), 3u) << "the retry worked quietly";
    const SqlitePrefs reopened(path, diagnostics);
    EXPECT_EQ(reopened.GetString("save"), bigBoard + "2");
    EXPECT_EQ(reopened.GetInt("moves"), 8);
}

}  // namespace
}  // namespace engine
