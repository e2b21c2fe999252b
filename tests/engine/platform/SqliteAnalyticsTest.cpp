// The analytics queue in the stored-preferences file: what a reader gets back, that it shares the
// file with the preferences, and how it falls back when the file cannot take an event.
#include "engine/platform/SqliteAnalytics.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/core/Error.h"
#include "engine/storage/SqlitePrefs.h"
#include "engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using nlohmann::json;
using test::Lines;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Reads the queue through its own connection and parses each line. A line that is not valid JSON
// throws, which fails the calling test.
std::vector<json> ReadQueued(const std::filesystem::path& path) {
    std::vector<json> events;
    for (const auto& line : SqliteAnalytics::ReadQueuedAsJsonLines(path)) {
        events.push_back(json::parse(line));
    }
    return events;
}

AnalyticsParams Params(std::map<std::string, std::string> texts, std::map<std::string, int> ints) {
    return {std::move(texts), std::move(ints)};
}

TEST(SqliteAnalytics, EventsReadBackInOrderWithTheirSessionAndParameters) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    const AnalyticsParams failure = Params({{"exception", "bad master text"}}, {});
    const AnalyticsParams coins = Params({}, {{"current_coin", 480}});
    std::string firstSession;
    {
        // Each scope stands for one run of the program: the first sink is closed before the second
        // opens the same file, so the five events must survive a close and come back in the order
        // of both runs.
        SqliteAnalytics sink(path);
        firstSession = sink.SessionId();
        sink.LevelStarted(3, nullptr);
        sink.Custom("rc_fail", 3, &failure);
        sink.LevelCompleted(3, nullptr);
        sink.LevelFailed(4, nullptr);
    }
    std::string secondSession;
    {
        SqliteAnalytics sink(path);
        secondSession = sink.SessionId();
        sink.Custom("hint_used", 5, &coins);
    }
    EXPECT_TRUE(std::regex_match(firstSession, std::regex("[0-9a-f]{16}"))) << firstSession;
    EXPECT_NE(firstSession, secondSession) << "every run draws its own session id";

    const auto lines = SqliteAnalytics::ReadQueuedAsJsonLines(path);
    ASSERT_EQ(lines.size(), 5u);
    // A search limited to position 0 is a prefix test. It pins the key order of the raw text,
    // session and then time, which comparing parsed objects would not notice.
    EXPECT_EQ(lines[0].rfind("{\"session\":\"" + firstSession + "\",\"time\":", 0), 0u) << lines[0];
    // The name and the parameters are JSON values so that nullptr can stand for JSON null, the
    // form an event without them must read back as. The session is a reference to one of the two
    // strings above, which outlive the table.
    struct Expected {
        const std::string& session;
        const char* kind;
        json name;
        int level;
        json params;
    };
    const Expected expected[] = {
        {firstSession, "level_started", nullptr, 3, nullptr},
        {firstSession, "custom", "rc_fail", 3, {{"exception", "bad master text"}}},
        {firstSession, "level_completed", nullptr, 3, nullptr},
        {firstSession, "level_failed", nullptr, 4, nullptr},
        {secondSession, "custom", "hint_used", 5, {{"current_coin", 480}}},
    };
    // Every field has a fixed width and the largest unit comes first, so comparing two of these
    // strings as text also compares their times.
    const std::regex isoUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    std::string previousTime;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const json event = json::parse(lines[i]);
        EXPECT_EQ(event["session"], expected[i].session);
        EXPECT_EQ(event["kind"], expected[i].kind);
        EXPECT_EQ(event["name"], expected[i].name);
        EXPECT_EQ(event["level"], expected[i].level);
        EXPECT_EQ(event["params"], expected[i].params);
        const std::string time = event["time"];
        EXPECT_TRUE(std::regex_match(time, isoUtc));
        // Equal times are allowed because several events can fall in one millisecond. The first
        // comparison is against an empty string, which sorts before any time.
        EXPECT_GE(time, previousTime);
        previousTime = time;
    }
}

TEST(SqliteAnalytics, AnEventIsInTheFileWhenItsCallReturns) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    SqliteAnalytics sink(path);
    // The sink stays open throughout, so an event that reached the file only on closing would
    // leave the count short: after level 2 the reader must already see two events.
    for (int level = 1; level <= 3; ++level) {
        sink.LevelStarted(level, nullptr);
        const auto queued = ReadQueued(path);  // another connection, as another program would
        ASSERT_EQ(queued.size(), static_cast<size_t>(level));
        EXPECT_EQ(queued.back()["level"], level);
    }
    EXPECT_TRUE(sink.HeldAsJsonLines().empty());
}

TEST(SqliteAnalytics, NamesAndParametersAreStoredVerbatim) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    // The quote and the bracket would end a string literal and its statement if the name were
    // pasted into SQL text, so the event survives only when the name is passed as data.
    const std::string name = "boss'); DELETE FROM analytics_events; --";
    // The texts cover quotes, a newline, a tab, a backslash, an empty value and multi-byte UTF-8,
    // in a key as well as in values. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int before the minus is applied. Zero and the empty text check
    // that such values are not dropped.
    const AnalyticsParams params = Params({{"exception", "expected '\"' at 1:4; DROP TABLE prefs;"},
                                           {"quote\"d name", "line one\nline two\t\\"},
                                           {"empty", ""},
                                           {"bee", "\xf0\x9f\x90\x9d h\xc3\xa9xagone"}},
                                          {{"current_coin", -2147483647 - 1}, {"moves", 0}});
    {
        SqliteAnalytics sink(path);
        sink.Custom(name, 7, &params);
    }
    const auto queued = ReadQueued(path);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]["name"], name);
    // The two maps are rebuilt from the JSON types, so a number that came back as a string would
    // land among the texts and make the comparison fail.
    AnalyticsParams readBack;
    for (const auto& [key, value] : queued[0]["params"].items()) {
        if (value.is_string()) {
            readBack.texts[key] = value;
        } else {
            readBack.ints[key] = value;
        }
    }
    EXPECT_EQ(readBack, params);
}

TEST(SqliteAnalytics, SharesTheFileWithThePreferences) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    {
        SqlitePrefs prefs(path);
        // Both connections are open at once and their writes alternate, so neither may keep the
        // write lock after its call returns, or the other's next write would be refused.
        SqliteAnalytics sink(path);
        prefs.SetInt("coins", 500);
        sink.LevelStarted(1, nullptr);
        prefs.Batch([](Prefs& p) { p.SetString("save", "board"); });
        sink.LevelFailed(1, nullptr);
    }
    std::ostringstream diagnostics;
    SqlitePrefs reopened(path, diagnostics);
    EXPECT_EQ(diagnostics.str(), "") << "the queue must not make the preferences doubt the file";
    EXPECT_EQ(reopened.GetInt("coins"), 500);
    EXPECT_EQ(reopened.GetString("save"), "board");
    EXPECT_EQ(ReadQueued(path).size(), 2u);
}

// Holds the file's write lock from another connection, as a second running copy might.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& path) {
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. Until the rollback, other connections cannot write to the file.
        sqlite3_open(path.c_str(), &_db);
        sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLock() {
        // Nothing was written, so the rollback only releases the lock and leaves the contents as
        // they were.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    // A copy would roll back and close the same connection a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* _db = nullptr;
};

TEST(SqliteAnalytics, EventsThatCannotBeWrittenWaitForTheNextOneInOrder) {
    TempFolder folder;
    const auto path = folder / "prefs.sqlite3";
    std::ostringstream diagnostics;
    SqliteAnalytics sink(path, diagnostics);
    {
        // The lock is taken after the sink has opened the file, so opening succeeds and only the
        // writes fail. It must end with this scope, before the next event is sent.
        const WriteLock lock(path);
        sink.LevelStarted(1, nullptr);
        sink.LevelFailed(1, nullptr);
        EXPECT_EQ(sink.HeldAsJsonLines().size(), 2u);
    }
    // Two events failed but one line was reported, so a run of failures does not repeat the
    // message for each event.
    EXPECT_EQ(Lines(diagnostics.str()).size(), 1u) << diagnostics.str();
    EXPECT_NE(diagnostics.str().find(path.string()), std::string::npos) << diagnostics.str();
    // This event carries the two held ones with it. The file then holds level 1 started, level 1
    // failed and level 2 started, the order in which they happened.
    sink.LevelStarted(2, nullptr);
    EXPECT_TRUE(sink.HeldAsJsonLines().empty());
    const auto queued = ReadQueued(path);
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0]["kind"], "level_started");
    EXPECT_EQ(queued[1]["kind"], "level_failed");
    EXPECT_EQ(queued[2]["level"], 2);
}

TEST(SqliteAnalytics, AFileThatCannotBeOpenedKeepsTheEventsInMemory) {
    TempFolder folder;
    WriteBytes(folder / "plain-file", "not a folder");
    // SQLite does not look at a file's contents when it opens it, only at the first real access,
    // so this case fails at a later point than the other two.
    WriteBytes(folder / "garbage.sqlite3", std::string(4096, 'x'));
    std::filesystem::create_directory(folder / "a-folder.sqlite3");
    struct UnusableCase {
        const char* why;
        std::filesystem::path path;
    };
    const UnusableCase cases[] = {
        {"its folder is a file", folder / "plain-file" / "prefs.sqlite3"},
        {"it is not a database", folder / "garbage.sqlite3"},
        {"it is a folder", folder / "a-folder.sqlite3"},
    };
    const AnalyticsParams params = Params({{"exception", "x"}}, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::ostringstream diagnostics;
        {
            // The sink must come up without throwing even though its file is unusable, and
            // recording must not throw either: events then collect in memory with their parameters
            // intact.
            SqliteAnalytics sink(c.path, diagnostics);
            EXPECT_FALSE(sink.IsPersistent());
            EXPECT_NO_THROW(sink.LevelStarted(1, nullptr));
            EXPECT_NO_THROW(sink.Custom("rc_fail", 1, &params));
            const auto held = sink.HeldAsJsonLines();
            ASSERT_EQ(held.size(), 2u);
            EXPECT_EQ(json::parse(held[1])["params"], json({{"exception", "x"}}));
        }
        // The diagnostics are read after the sink is gone, so a second message from its destructor
        // would be counted as well. Two events were held, yet one line is expected.
        const auto lines = Lines(diagnostics.str());
        ASSERT_EQ(lines.size(), 1u) << diagnostics.str();
        EXPECT_NE(lines[0].find(c.path.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("kept in memory"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(ReadBytes(folder / "garbage.sqlite3"), std::string(4096, 'x'))
        << "a file the sink cannot use is left as it was";
}

TEST(SqliteAnalytics, ReadingAFileWithoutAQueue) {
    TempFolder folder;
    // A missing file counts as an empty queue. SQLite creates absent files by default, so the next
    // check makes sure that a mere read leaves none behind.
    EXPECT_TRUE(SqliteAnalytics::ReadQueuedAsJsonLines(folder / "absent.sqlite3").empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.sqlite3")) << "reading creates nothing";

    { SqlitePrefs prefs(folder / "prefs.sqlite3"); }
    // The preferences store has created this file but no event was ever sent, so a database
    // without queued events must read as empty and not as an error.
    EXPECT_TRUE(SqliteAnalytics::ReadQueuedAsJsonLines(folder / "prefs.sqlite3").empty());

    WriteBytes(folder / "garbage.sqlite3", std::string(4096, 'x'));
    // Unlike a missing file, a damaged one has to be reported: the error must be an InputError and
    // must name the path. Any other exception type escapes the handler and fails the test.
    try {
        SqliteAnalytics::ReadQueuedAsJsonLines(folder / "garbage.sqlite3");
        ADD_FAILURE() << "a file that is not a database must not read as an empty queue";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find((folder / "garbage.sqlite3").string()),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace engine
