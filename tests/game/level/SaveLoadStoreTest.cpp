// The mid-level save as stored: the record and its move count land together or not at all,
// survive a killed process, and a stored record that is no level is dropped for the regular one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/SqlitePrefs.h"
#include "engine/storage/StorageTestSupport.h"
#include "game/board/BoardJson.h"
#include "game/level/SaveTestSupport.h"
#include "support/ChildProcess.h"

using namespace engine;
using namespace game;
using testing_support::FiveByFiveLevel;
using testing_support::Stacks;

namespace {

// Checks the save at the level of the preference store: which keys are written together and when,
// what text they hold, and what a start does with stored values it cannot use. RecordingPrefs
// takes the place of the store where the grouping and order of writes matter, and SqlitePrefs
// where the data must outlive a killed process. Other tests plant a bad value under SaveKey or
// MoveKey, start the game and read the report from stderr. A store is set before the level starts,
// so that the whole run goes through it.
const std::string SaveKey = SaveLoadService::SaveHash;
const std::string MoveKey = SaveLoadService::SaveMoveCountHash;

// A memory store that notes which keys were written together: one entry per outermost Batch,
// and one for each write made outside a batch. Deletions are noted as "-key"; an entry that
// begins with "background" is a BatchInBackground's, and {"wait"} is a WaitForWrites.
class RecordingPrefs final : public Prefs {
public:
    std::vector<std::vector<std::string>> writes;

    int GetInt(const std::string& key, int value) const override {
        return _values.GetInt(key, value);
    }
    void SetInt(const std::string& key, int value) override {
        _values.SetInt(key, value), Note(key);
    }
    std::string GetString(const std::string& key, const std::string& value) const override {
        return _values.GetString(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        _values.SetString(key, value), Note(key);
    }
    bool HasKey(const std::string& key) const override { return _values.HasKey(key); }
    void DeleteKey(const std::string& key) override { _values.DeleteKey(key), Note("-" + key); }
    void DeleteAll() override { _values.DeleteAll(), Note("-*"); }
    void Save() override {}
    // Only the outermost call opens an entry; a nested batch raises the depth and its keys join
    // the entry already open. The depth must be back at 0 afterwards, or later single writes would
    // be noted as part of this batch.
    void Batch(const std::function<void(Prefs&)>& batch) override {
        if (_depth++ == 0) writes.emplace_back();
        batch(*this);
        --_depth;
    }
    // Runs the batch at once on the calling thread, so a test can read the result straight after
    // the action. Only the "background" mark at the head of the entry tells it from a plain Batch.
    void BatchInBackground(const std::function<void(Prefs&)>& batch) override {
        if (_depth == 0) writes.push_back({"background"});
        ++_depth;
        batch(*this);
        --_depth;
    }
    void WaitForWrites() override { writes.push_back({"wait"}); }
    // The entries that touch the save's keys.
    std::vector<std::vector<std::string>> SaveWrites() const {
        std::vector<std::vector<std::string>> found;
        for (const auto& entry : writes)
            for (const auto& key : entry)
                if (key.find(SaveKey) != std::string::npos ||
                    key.find(MoveKey) != std::string::npos) {
                    // The search is for a substring, so a deletion noted as "-key" is found too.
                    // The whole entry is kept, with whatever else was written in it, and the break
                    // adds it once even if it holds both keys.
                    found.push_back(entry);
                    break;
                }
        return found;
    }

private:
    // Outside a batch the key becomes an entry of its own; inside one it is added to the last
    // entry, which the batch opened before any write could reach this point.
    void Note(const std::string& key) {
        if (_depth == 0)
            writes.push_back({key});
        else
            writes.back().push_back(key);
    }
    MemoryPrefs _values;
    int _depth = 0;
};

class SaveLoadStoreTest : public testing_support::SaveFixture {};

TEST_F(SaveLoadStoreTest, TheRecordAndItsMoveCountAreWrittenAndDeletedInOneTransaction) {
    auto store = std::make_unique<RecordingPrefs>();
    // The store is owned by the current prefs from the next line on; the reference stays good
    // because moving the pointer does not move the object, and no other store is set in this test.
    RecordingPrefs& prefs = *store;
    SetCurrentPrefs(std::move(store));
    PlayCoded(FiveByFiveLevel(), 3);
    Act({{1, 10}});
    Act();
    Quit();
    StartGame();
    Act();
    Reload();

    const std::vector<std::string> written{SaveKey, MoveKey}, deleted{"-" + SaveKey, "-" + MoveKey};
    auto writes = prefs.SaveWrites();
    // Three actions and the reload's deletion make at least four entries; without this check the
    // loop below could pass on an empty list.
    ASSERT_GE(writes.size(), 4u);
    const std::vector<std::string> inBackground{"background", SaveKey, MoveKey};
    // Whole entries are compared, so a record without its move count, a count without its record,
    // the reverse order or an extra key in the same batch all fail.
    for (const auto& entry : writes)
        EXPECT_TRUE(entry == written || entry == deleted || entry == inBackground);
    EXPECT_EQ(writes.back(), deleted) << "the reload";
    EXPECT_FALSE(prefs.HasKey(SaveKey));
}

// The end of an action leaves its save to the store's writer; the next action, a focus loss and a
// quit do not go on before what was written is on disk.
TEST_F(SaveLoadStoreTest, AnActionsSaveIsWrittenInTheBackgroundAndWaitedForBeforeTheNextAction) {
    auto store = std::make_unique<RecordingPrefs>();
    RecordingPrefs& prefs = *store;
    SetCurrentPrefs(std::move(store));
    PlayCoded(FiveByFiveLevel(), 3);
    const std::vector<std::string> inBackground{"background", SaveKey, MoveKey},
        atOnce{SaveKey, MoveKey}, wait{"wait"};
    Act({{1, 10}});
    EXPECT_EQ(prefs.writes.back(), inBackground);
    Service<HexTileBoardController>().OnPlayerActionStarted.Raise();
    // The last entry of all is checked here, not the last save entry, because a wait touches no
    // key and SaveWrites would leave it out.
    EXPECT_EQ(prefs.writes.back(), wait) << "the next action starts once the save is on disk";
    Act();
    Application::OnFocusChanged.Raise(false);
    EXPECT_EQ(prefs.SaveWrites().back(), atOnce) << "a focus loss writes at once";
    Quit();
    EXPECT_EQ(prefs.SaveWrites().back(), atOnce) << "so does a quit";
}

TEST_F(SaveLoadStoreTest, TheStoredRecordIsTheLevelAsJson) {
    PlayCoded(FiveByFiveLevel(), 3);
    Act({{1, 10}});
    const LevelData& kept = Service<SaveLoadService>().SaveData();
    EXPECT_EQ(CurrentPrefs().GetString(SaveKey), kept.ToJson());
    EXPECT_EQ(CurrentPrefs().GetInt(MoveKey), 1);
    // Reading the text back and writing it again must give the same text, so nothing in the record
    // is lost or changed by a trip through the store.
    EXPECT_EQ(LevelData::FromJson(CurrentPrefs().GetString(SaveKey)).ToJson(), kept.ToJson());
}

// The stored move count is outside input too: one out of range is reported and read clamped,
// and counting on from it never overflows.
TEST_F(SaveLoadStoreTest, AStoredMoveCountOutOfRangeIsReportedAndClamped) {
    const std::pair<int, int> cases[] = {{INT_MAX, SaveLoadService::MaxSavedMoveCount}, {-5, 0}};
    for (auto [stored, read] : cases) {
        SCOPED_TRACE(stored);
        PlayCoded(FiveByFiveLevel(), 3);
        Act({{1, 10}});
        Quit();
        // Replaces only the count, after the quit has written a good record, so the level itself
        // is still restored and the count alone is at fault.
        CurrentPrefs().SetInt(MoveKey, stored);
        testing::internal::CaptureStderr();
        StartGame();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(MoveCount(), read);
        EXPECT_NE(report.find("\"" + MoveKey + "\" is " + std::to_string(stored)),
                  std::string::npos)
            << report;
        Act();
        // A stored INT_MAX is read as MaxSavedMoveCount and the next action makes it one more; a
        // stored -5 is read as 0 and becomes 1.
        EXPECT_EQ(MoveCount(), read + 1);
        Quit();
    }
}

// Half of a valid record: the text starts like a level, but its outer object is never closed.
std::string Truncated() {
    std::string json = FiveByFiveLevel().ToJson();
    return json.substr(0, json.size() / 2);
}

TEST_F(SaveLoadStoreTest, AStoredRecordThatIsNoLevelIsReportedOnceDeletedAndTheLevelPlayed) {
    struct Case {
        const char* why;
        std::string stored;
    };
    const Case cases[] = {
        {"truncated", Truncated()},
        {"not JSON", "board after move 12"},
        {"not an object", "[1, 2, 3]"},
        {"wrong types", R"({"sizeX": "five", "sizeY": 5, "tileBases": []})"},
        {"a cell off the board",
         R"({"sizeX": 3, "sizeY": 3, "manuelTiles": true, "tasks": [{"colorIndex": -1,
            "targetCount": 50}], "tileBases": [{"cellIndex": {"x": 0, "y": 0, "z": 0},
            "tileColors": [1]}, {"cellIndex": {"x": 1, "y": 0, "z": 0}, "tileColors": []},
            {"cellIndex": {"x": 2, "y": 0, "z": 0}, "tileColors": []},
            {"cellIndex": {"x": 9, "y": 0, "z": 9}, "tileColors": [2]}]})"},
        {"a number beyond a double", R"({"sizeX": 5e555, "sizeY": 5, "tileBases": []})"},
        {"nested far too deep",
         "{\"sizeX\": 3, \"sizeY\": " + std::string(20'000, '[') + std::string(20'000, ']') + "}"},
        {"a tile code that means nothing",
         R"({"sizeX": 3, "sizeY": 3, "tasks": [{"colorIndex": -1, "targetCount": 50}],
            "tileBases": [{"cellIndex": {"x": 0, "y": 0, "z": 0}, "tileColors": [-9, 1]}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurrentPrefs().SetString(SaveKey, c.stored);
        // A count of 5 is stored beside each bad record, so a start that dropped only the record
        // would show 5 moves instead of 0.
        CurrentPrefs().SetInt(MoveKey, 5);
        testing::internal::CaptureStderr();
        PlayShipped(3);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(BoardStacks(), ShippedStacks(3));
        EXPECT_EQ(MoveCount(), 0) << "the count of a dropped record is dropped with it";
        EXPECT_FALSE(AnythingStored());
        size_t first = report.find("\"" + SaveKey + "\"");
        EXPECT_NE(first, std::string::npos) << report;
        // Searching on from just past the first hit shows that the key is named once in the report
        // and not repeated.
        EXPECT_EQ(report.find("\"" + SaveKey + "\"", first + 1), std::string::npos) << report;
        Quit();
    }
}

TEST_F(SaveLoadStoreTest, TasksAlreadyDoneAreNoFaultOfARecord) {
    LevelData level = FiveByFiveLevel();
    level.tasks->push_back({3, 10});
    PlayCoded(level, 3);
    Act({{3, 17}, {1, 4}});  // the colour-3 task is done with 7 to spare
    const Stacks board = BoardStacks();
    Quit();
    testing::internal::CaptureStderr();
    StartGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(BoardStacks(), board);
    // The claim of 17 against a target of 10 leaves -7, which is stored and restored as it is. The
    // 7 to spare do not pass to the other task, where only the 4 of colour 1 count: 100 - 4 = 96.
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary().at(3), -7);
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary().at(AnyColor), 96);
}

using testing_support::SpawnThisTest;

constexpr const char* KilledChildFolder = "HIVESTACK_SAVE_KILLED_CHILD_FOLDER";

// Writes one line per stack, such as "0,0: 0 1 1". The map is sorted by cell, so equal boards give
// equal text and can be compared across two processes.
std::string BoardText(const Stacks& stacks) {
    std::string text;
    for (const auto& [cell, colors] : stacks) {
        text += std::to_string(cell.first) + "," + std::to_string(cell.second) + ":";
        for (int color : colors) text += " " + std::to_string(color);
        text += "\n";
    }
    return text;
}

TEST_F(SaveLoadStoreTest, AProcessKilledRightAfterAnActionComesBackWithThatAction) {
    // The test runs in two roles: the parent starts this same test again with the variable set,
    // and the child takes this branch and never leaves it alive.
    if (const char* folder = std::getenv(KilledChildFolder)) {
        SetCurrentPrefs(
            std::make_unique<SqlitePrefs>(std::filesystem::path(folder) / "prefs.sqlite3"));
        PlayCoded(FiveByFiveLevel(), 3);
        Act({{1, 10}});
        Act({{2, 12}});
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written and closed before the kill.
        std::ofstream(std::filesystem::path(folder) / "board.txt") << BoardText(BoardStacks());
        // The next action starts: the earliest moment the last one must be on disk.
        Service<HexTileBoardController>().OnPlayerActionStarted.Raise();
        kill(getpid(), SIGKILL);  // no teardown, no quit notice, no destructor
        // Ends the child with a different signal should the kill fail, which the parent's check
        // for SIGKILL then rejects.
        std::abort();
    }
    test::TempFolder folder;
    const pid_t child = SpawnThisTest(KilledChildFolder, folder.Path().string());
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    SetCurrentPrefs(std::make_unique<SqlitePrefs>(folder / "prefs.sqlite3"));
    // The child set the level counter in this same store, so the parent need not set it: the start
    // finds level 3 and the save, with 100 - 10 - 12 = 78 tiles left.
    StartGame();
    EXPECT_EQ(BoardText(BoardStacks()), test::ReadBytes(folder / "board.txt"));
    EXPECT_EQ(MoveCount(), 2);
    EXPECT_EQ(Service<TaskService>().RemainingColorDictionary().at(AnyColor), 78);
    EXPECT_EQ(CurrentLevel().Index, 3);
    // The scene goes first, so that its services are not still running when their store is
    // replaced.
    SceneManager::Unload();
    SetCurrentPrefs(std::make_unique<MemoryPrefs>());  // closes the file before its folder goes
}

}  // namespace
