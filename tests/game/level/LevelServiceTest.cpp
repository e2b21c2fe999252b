/*
 * Runs the level service in a small container and checks which level it hands out for a stored
 * player position. Each test fills the fixture's level lists and the remote texts, then calls
 * Next, which stores the counters, builds a fresh container and asks for the next level. The seeds
 * serve as names: a test tells from the seed which record was picked. Preferences, remote source
 * and the RCHelper state are global, so the fixture sets them up and clears them around each test.
 */
#include "game/level/LevelService.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codebase/container/Container.h"
#include "engine/platform/Sdk.h"
#include "engine/storage/MemoryPrefs.h"
#include "game/app/GameManager.h"
#include "game/app/RCHelper.h"
#include "game/app/RCListener.h"
#include "game/level/PlayerInventory.h"
#include "game/level/SaveLoadService.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

// Remote values by key, as the designers' file would give them.
class Remote final : public RemoteConfigSource {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, int> ints;
    // A key missing from the map gives nullopt and not an empty text, so the service can tell "not
    // set" from a set value and use its default.
    std::optional<std::string> GetString(const std::string& key) override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<int> GetInt(const std::string& key) override {
        auto it = ints.find(key);
        return it == ints.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<float> GetFloat(const std::string&) override { return std::nullopt; }
};

// The level service with just what it needs: the inventory, the game manager, the save.
class LevelsOnly final : public codebase::Container {
public:
    // Have to be filled before Install, which copies them into the service.
    std::vector<LevelData> levels, bosses;
    void Install() override {
        Container::Install();
        RCListener::Init();
        RegisterAs<PlayerInventory>(typeid(codebase::Inventory));
        RegisterAs<GameManager>(typeid(BaseGameManager));
        auto* service = FindMonoService<LevelService>();
        // The lists go in before InitAll, so the service finds them when it is initialised;
        // InitAll comes last, after the registrations.
        service->allLevels = levels;
        service->bossLevels = bosses;
        RegisterMonoAs<LevelService>(typeid(BaseLevelService));
        RegisterMono<SaveLoadService>();
        GetServiceLocator()->InitAll(*this);
    }
};

// Records numbered by their seed.
std::vector<LevelData> Numbered(int count, int firstSeed) {
    // Numbered(3, 101) gives seeds 101, 102 and 103. The time of 1.5 and the 7 moves are markers:
    // a boss that shows other values got them from the remote details.
    std::vector<LevelData> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[static_cast<size_t>(i)].seed = firstSeed + i;
        records[static_cast<size_t>(i)].time = 1.5f;
        records[static_cast<size_t>(i)].moveCount = 7;
    }
    return records;
}

// A small level that passes every check, told apart by its seed.
std::string Playable(int seed, const std::string& extra = "") {
    return R"({"sizeX": 3, "sizeY": 3, "seed": )" + std::to_string(seed) +
           R"(, "tasks": [{"colorIndex": -1, "targetCount": 10}], "tileBases": [{"cellIndex":
           {"x": 0, "y": 0, "z": 0}, "tileColors": [1, 2]}])" +
           extra + "}";
}

// The remote list form: a JSON array of level texts.
std::string RemoteList(const std::vector<std::string>& levels) {
    // Each level is a string inside the array, not an object, so its quotes are escaped here and
    // the level text is parsed separately after the list.
    nlohmann::json list = levels;
    return list.dump();
}

class LevelServiceTest : public testing_support::EngineFixture {
protected:
    LevelServiceTest() {
        SetCurrentPrefs(std::make_unique<MemoryPrefs>());
        auto source = std::make_unique<Remote>();
        // Kept before the move, since the unique_ptr is empty afterwards. The pointer lets a test
        // change the remote values while Sdk holds the source.
        remote = source.get();
        Sdk::SetRemoteConfig(std::move(source));
        RCHelper::Reset();
    }
    ~LevelServiceTest() override {
        // Takes the source away and resets RCHelper, so the next test does not start with the
        // remote values of this one.
        Sdk::SetRemoteConfig(nullptr);
        RCHelper::Reset();
        SetCurrentPrefs(nullptr);
    }
    // A fresh level service (as at every scene start) for a player at `levelIndex`.
    LevelService& At(int levelIndex, int lastBoss = 0) {
        // The counters are stored before the services exist, so they are in place whenever a
        // service reads them. Each call builds new objects, and a change to the level lists or to
        // the remote texts therefore applies from the next call on.
        CurrentPrefs().SetInt("trackable-base-keyLevelItemPlayerInventory", levelIndex);
        CurrentPrefs().SetInt("trackable-base-keyLastBossLevelItemPlayerInventory", lastBoss);
        GameObject* root = scene().Create("container");
        scene().Create("levels", &root->transform())->AddComponent<LevelService>();
        scene().Create("save", &root->transform())->AddComponent<SaveLoadService>();
        auto* container = root->AddComponent<LevelsOnly>();
        // Between AddComponent and Install is the one moment when the container exists and has not
        // yet handed its lists on.
        container->levels = levels;
        container->bosses = bosses;
        container->Install();
        return *container->Resolve<LevelService>();
    }
    std::shared_ptr<Level> Next(int levelIndex, int lastBoss = 0) {
        return std::dynamic_pointer_cast<Level>(At(levelIndex, lastBoss).GetNext());
    }

    Remote* remote;
    // Seed n is level number n here, and boss number n has seed 100 + n, which lets the expected
    // seeds be read as positions.
    std::vector<LevelData> levels = Numbered(25, 1), bosses = Numbered(3, 101);
};

TEST_F(LevelServiceTest, DefaultOrdersPlayTheStartListOnceThenLoop) {
    // The start list is levels 1 to 9 and the loop is levels 10 to 25, 16 in all. Index 25 gives
    // loop entry (25 - 9) mod 16 = 0, level 10 again, and so does index 41, one round later.
    const std::pair<int, int> cases[] = {{0, 1}, {8, 9}, {9, 10}, {24, 25}, {25, 10}, {41, 10}};
    for (auto [index, expected] : cases) {
        SCOPED_TRACE(index);
        auto level = Next(index);
        EXPECT_EQ(level->Seed(), expected);
        EXPECT_EQ(level->Index, index);
        EXPECT_FALSE(level->IsBossLevel);
    }
    levels = Numbered(1, 1);
    EXPECT_EQ(Next(5)->Seed(), 1) << "one level: start 1, loop 1";
}

TEST_F(LevelServiceTest, RemoteOrdersReplaceTheComputedOnes) {
    // The orders name levels by number from 1. After the two start levels, index 2 takes loop
    // entry 0, level 5; index 4 takes entry (4 - 2) mod 2 = 0 and is level 5 again.
    remote->texts = {{"_startLevelOrder", "3-1"}, {"_loopLevelOrder", "5-4"}};
    const std::pair<int, int> cases[] = {{0, 3}, {1, 1}, {2, 5}, {3, 4}, {4, 5}};
    for (auto [index, expected] : cases) EXPECT_EQ(Next(index)->Seed(), expected) << index;
    // Starts at -1, a value the call should not leave behind, so the 2 proves that GetLevel wrote
    // to it.
    int funnel = -1;
    At(2).GetLevel(2, funnel);
    EXPECT_EQ(funnel, 2);
}

TEST_F(LevelServiceTest, ABossIsOfferedOnItsScheduleUntilItIsDone) {
    // First boss at index 14, then one every 10 levels: 14, 24 and so on. A boss whose index
    // equals the stored last boss is done, which is why the same index 14 gives a regular level
    // once 14 is stored.
    remote->texts = {{"_bossLevelList", "14,10"}};
    EXPECT_FALSE(Next(13)->IsBossLevel);
    EXPECT_TRUE(Next(14)->IsBossLevel);
    EXPECT_FALSE(Next(14, 14)->IsBossLevel) << "won, skipped or quit: the regular level follows";
    EXPECT_TRUE(Next(24)->IsBossLevel);
    remote->texts = {{"_bossLevelList", "0,10"}};
    EXPECT_FALSE(Next(0)->IsBossLevel) << "LastBossLevelItem starts at 0";
    EXPECT_TRUE(Next(10)->IsBossLevel);
    // Index 9 is -1 + 10, where a boss would fall if the negative start were used.
    remote->texts = {{"_bossLevelList", "-1,10"}};
    EXPECT_FALSE(Next(9)->IsBossLevel) << "the default schedule offers none";
}

TEST_F(LevelServiceTest, TheRotationUsesLeadingBossesOnceAndMatchesDetailsByPosition) {
    // With one leading boss the order 1-2-3 splits into 1, played once, and the loop 2-3. The
    // details are matched by place within each part: boss 2 is first in the loop, so it takes the
    // first entry, 180 seconds = 3 minutes and 40 moves, although that entry begins with 1.
    remote->texts = {{"_bossLevelList", "0,1"},
                     {"_bossLevelOrder", "1-2-3"},
                     {"_bossLevelDetails", "1,180,40;2,60,20"}};
    remote->ints = {{"_bossStartLevelCount", 1}};
    struct Case {
        int boss, seed;
        float time;
        int moves;
    };
    const Case cases[] = {{0, 101, 3.0f, 40}, {1, 102, 3.0f, 40}, {2, 103, 1.0f, 20},
                          {3, 102, 3.0f, 40}, {4, 103, 1.0f, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss);
        // The last boss is -1 because the first one falls on index 0, which a stored 0 would mark
        // as done.
        auto level = Next(c.boss, /*lastBoss=*/-1);  // boss b falls on index b
        ASSERT_TRUE(level->IsBossLevel);
        EXPECT_EQ(level->Index, c.boss);
        EXPECT_EQ(level->Seed(), c.seed);
        EXPECT_FLOAT_EQ(level->Time(), c.time);
        EXPECT_EQ(level->MoveCount(), c.moves);
    }
    EXPECT_EQ(bosses[1].moveCount, 7) << "the boss records themselves never change";
}

TEST_F(LevelServiceTest, BrokenSchedulesAndListsFallBackWithoutStopping) {
    // Each assignment replaces the whole map, so no setting of an earlier step is left. The
    // numbers 7 and 8 are past the 3 bosses and 90 and 91 past the 25 levels, which leaves those
    // lists empty.
    remote->texts = {{"_bossLevelList", "0,0"}};
    EXPECT_FALSE(Next(10)->IsBossLevel) << "an interval of 0 offers no boss";
    remote->texts = {{"_bossLevelList", "0,10"}, {"_bossLevelOrder", "7-8"}};
    EXPECT_FALSE(Next(10)->IsBossLevel) << "an empty rotation plays the regular level";
    remote->texts = {{"_loopLevelOrder", "90-91"}};
    EXPECT_EQ(Next(9)->Seed(), 1) << "an empty loop list plays the start list again";
    remote->texts = {{"_jsonLevelData", RemoteList({Playable(555), Playable(556)})}};
    EXPECT_EQ(Next(1)->Seed(), 556) << "a remote level list takes effect";
    remote->texts = {{"_jsonLevelData", "[\"not a level\"]"}};
    EXPECT_EQ(Next(1)->Seed(), 2) << "an unreadable remote list keeps the shipped levels";
}

TEST_F(LevelServiceTest, APendingLevelIsPlayedOnceAheadOfEverything) {
    LevelData tutorial;
    tutorial.seed = 999;
    // A static member, so it outlives the containers that Next builds. The first GetNext uses it
    // up, and the second call returns to the player's own index 4, seed 5.
    LevelService::PendingLevel = tutorial;
    auto first = Next(4);
    EXPECT_EQ(first->Seed(), 999);
    EXPECT_EQ(first->Index, 0);
    EXPECT_EQ(Next(4)->Seed(), 5);
}

// Remote levels are checked as level files are: one that fails is left out with one line, and
// the others are played in their order.
TEST_F(LevelServiceTest, RemoteLevelsThatFailTheLevelChecksAreLeftOutOneLineEach) {
    // These fail at different points: the last is not readable as JSON because 5e555 overflows a
    // double, the others parse and then break a level rule such as board size, preview colour or
    // tile code.
    const std::vector<std::string> bad = {
        R"({"sizeX": 1e9, "sizeY": 5, "tasks": [{"colorIndex": -1, "targetCount": 10}]})",
        Playable(1, R"(, "manuelTiles": true, "colorList": [-1], "useCustomColors": true)"),
        R"({"sizeX": 3, "sizeY": 3, "tasks": [{"colorIndex": -1, "targetCount": 10}],
            "tileBases": [{"cellIndex": {"x": 0, "y": 0, "z": 0}, "tileColors": [-5]}]})",
        R"({"sizeX": 0, "sizeY": 0, "tasks": [{"colorIndex": -1, "targetCount": 10}]})",
        R"({"sizeX": 300, "sizeY": 300, "tasks": [{"colorIndex": -1, "targetCount": 10}]})",
        R"({"sizeX": 5e555})",
    };
    // The playable levels stand at entries 0 and 7 with the six bad ones between them, so the
    // entry numbers expected in the report are 1 to 6.
    std::vector<std::string> list = {Playable(700)};
    list.insert(list.end(), bad.begin(), bad.end());
    list.push_back(Playable(701));
    remote->texts = {{"_jsonLevelData", RemoteList(list)}};
    // Captures one start of the service only. The next call to Next builds another service from
    // the same list, and its output must not count towards "one line per level".
    testing::internal::CaptureStderr();
    EXPECT_EQ(Next(0)->Seed(), 700);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Next(1)->Seed(), 701) << "the bad ones are left out of the numbering";
    for (size_t i = 1; i <= bad.size(); ++i) {
        const std::string line = "_jsonLevelData: entry " + std::to_string(i) + " is left out";
        const size_t at = report.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\nin:\n" << report;
        EXPECT_EQ(report.find(line, at + 1), std::string::npos) << "one line per level";
    }
}

// The stored counter is outside input: a negative or absurd one plays a level it clamps to.
TEST_F(LevelServiceTest, AStoredLevelCounterOutOfRangeIsReportedAndClamped) {
    // 999,999 is past the 9 start levels: loop entry (999,999 - 9) mod 16 = 6, level 16.
    const std::pair<int, int> cases[] = {{-1, 1}, {INT_MIN, 1}, {INT_MAX, 16}};
    for (auto [stored, seed] : cases) {
        SCOPED_TRACE(stored);
        // Captures the whole of Next, both the start of the service and GetNext, so it does not
        // matter which of them reports the counter.
        testing::internal::CaptureStderr();
        auto level = Next(stored);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(level->Seed(), seed);
        EXPECT_GE(level->Index, 0);
        EXPECT_LE(level->Index, MaxLevelCounter);
        EXPECT_NE(report.find("outside 0..999999"), std::string::npos) << report;
        EXPECT_EQ(CurrentPrefs().GetInt("trackable-base-keyLevelItemPlayerInventory", 0), stored)
            << "reading changes nothing stored";
    }
}

}  // namespace
