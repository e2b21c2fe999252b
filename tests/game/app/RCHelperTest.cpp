/*
 * Checks where a remote value comes from: first the master text, then the SDK's value for the
 * single key, then the default passed by the caller. A fake config source supplies both remote
 * levels and records the keys asked, so a test can tell a value that was found from one that was
 * never looked up. The helper keeps the master text it has read, so a test sets the master before
 * it first calls Instance, or calls Reset in between. The last test follows the values further,
 * into the fields of an installed service.
 */
#include "game/app/RCHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "codebase/container/Container.h"
#include "codebase/remote/QuibRC.h"
#include "engine/platform/Sdk.h"
#include "game/app/QuibAnalytics.h"
#include "game/app/RCListener.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

// Per-key remote values set by hand; remembers every key asked.
class FakeRemoteConfig final : public engine::RemoteConfigSource {
public:
    // Empty optional means that no master is set at all, in which case the helper uses its
    // built-in one. An empty string is a master that is present but unreadable, and is reported.
    std::optional<std::string> master;
    std::map<std::string, std::string> texts;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::vector<std::string> asked;

    std::optional<std::string> GetString(const std::string& key) override {
        asked.push_back(key);
        // The master text has its own member, so an entry for that key in texts would be ignored.
        if (key == RCHelper::MasterKey) return master;
        return Lookup(texts, key);
    }
    std::optional<int> GetInt(const std::string& key) override {
        asked.push_back(key);
        return Lookup(ints, key);
    }
    std::optional<float> GetFloat(const std::string& key) override {
        asked.push_back(key);
        return Lookup(floats, key);
    }
    int TimesAsked(const std::string& key) const {
        return static_cast<int>(std::count(asked.begin(), asked.end(), key));
    }

private:
    template <class T>
    static std::optional<T> Lookup(const std::map<std::string, T>& values, const std::string& key) {
        auto it = values.find(key);
        // The explicit optional gives both branches a common type; nullopt and a plain T have
        // none.
        return it == values.end() ? std::nullopt : std::optional<T>(it->second);
    }
};

class RCHelperTest : public testing_support::EngineFixture {
protected:
    // The SDK owns both fakes, and the plain pointers are valid until the destructor removes them.
    // The values differ from the defaults the tests pass, so each result shows its source: for
    // _claimThreshold, 99 is the SDK, 10 the default and 8 a master.
    RCHelperTest() {
        auto fake = std::make_unique<FakeRemoteConfig>();
        remote = fake.get();
        engine::Sdk::SetRemoteConfig(std::move(fake));
        auto sink = std::make_unique<engine::MemoryAnalytics>();
        analytics = sink.get();
        engine::Sdk::SetAnalytics(std::move(sink));
        RCHelper::Reset();
        QuibAnalytics::Reset();
        remote->ints = {{"_claimThreshold", 99}, {"_comboThreshold", 5}};
        remote->floats = {{"_tileHeight", 9.5f}};
        remote->texts = {{"_tileAmountDecider", "2:2;3:3;4:4"}};
    }
    ~RCHelperTest() override {
        RCHelper::Reset();
        engine::Sdk::SetRemoteConfig(nullptr);
        engine::Sdk::SetAnalytics(nullptr);
    }
    // Other events may share the sink, so only those named rc_fail are counted.
    std::vector<engine::AnalyticsEvent> RcFails() const {
        std::vector<engine::AnalyticsEvent> fails;
        for (const auto& e : analytics->Events())
            if (e.name == "rc_fail") fails.push_back(e);
        return fails;
    }

    FakeRemoteConfig* remote;
    engine::MemoryAnalytics* analytics;
};

TEST_F(RCHelperTest, MasterMembersWinAndTheirKeysAreNotAskedPerKey) {
    remote->master =
        R"({ "_claimThreshold": 8, "_tileHeight": "3.5", "_tileAmountDecider": "2:2;3:3" })";
    RCHelper& rc = RCHelper::Instance();

    EXPECT_EQ(rc.GetInt("_claimThreshold", 10), 8);
    // The master holds this number in quotes, and it is still read as a float.
    EXPECT_EQ(rc.GetFloat("_tileHeight", 4.0f), 3.5f);
    EXPECT_EQ(rc.GetString("_tileAmountDecider", ""), "2") << "a table is cut at ':'";
    EXPECT_EQ(remote->asked, std::vector<std::string>{"master_key"});
    EXPECT_TRUE(RcFails().empty());
}

TEST_F(RCHelperTest, KeysOutsideTheMasterComeFromTheSdkElseTheDefault) {
    RCHelper& rc = RCHelper::Instance();  // no master: the built-in one, { "test_key": 1}
    EXPECT_EQ(rc.GetInt("test_key", 0), 1);
    EXPECT_EQ(rc.GetInt("_comboThreshold", 2), 5);
    // Neither the built-in master nor the SDK has this key, so the caller's default comes back.
    EXPECT_EQ(rc.GetInt("_playOnCost", 50), 50);
    EXPECT_EQ(rc.GetFloat("_tileHeight", 4.0f), 9.5f);
    EXPECT_EQ(rc.GetString("_bossLevelOrder", "1-2"), "1-2");
    EXPECT_TRUE(RcFails().empty());
}

TEST_F(RCHelperTest, AnUnreadableMasterLogsRcFailOnceAndEveryKeyFallsThroughToTheSdk) {
    // In order: no text, no members, a missing colon, a trailing comma and a key given twice. Each
    // makes the whole master unreadable, not just one member.
    const char* masters[] = {"", "{}", "{\"_claimThreshold\" 8}", "{\"a\": 1,}",
                             "{\"a\": 1, \"a\": 2}"};
    for (const char* master : masters) {
        SCOPED_TRACE(std::string("master '") + master + "'");
        analytics->Clear();
        // Without the reset the helper would keep the previous round's master and report nothing
        // new.
        RCHelper::Reset();
        remote->master = master;

        EXPECT_EQ(RCHelper::Instance().GetInt("_claimThreshold", 10), 99);
        // A second read in the same round, so that the count below shows one report per master and
        // not one per read.
        EXPECT_EQ(RCHelper::Instance().GetFloat("_tileHeight", 4.0f), 9.5f);
        auto fails = RcFails();
        ASSERT_EQ(fails.size(), 1u);
        EXPECT_EQ(fails[0].kind, engine::AnalyticsEvent::Kind::Custom);
        EXPECT_EQ(fails[0].level, 1);
        ASSERT_TRUE(fails[0].params);
        EXPECT_FALSE(fails[0].params->texts.at("exception").empty());
    }
}

TEST_F(RCHelperTest, ABadMasterValueKeepsTheCurrentValueAndSaysWhichKey) {
    // Here the text itself parses and only single values are bad. "many" is no number, "4." has no
    // digit after the point and "x.5" none before it. Such a key gives the caller's default and
    // does not fall through to the SDK, which would have answered 99 for _claimThreshold.
    remote->master =
        R"({"_claimThreshold": "many", "_tileHeight": "4.", "_cameraPaddingX": "x.5"})";
    RCHelper& rc = RCHelper::Instance();

    testing::internal::CaptureStderr();
    EXPECT_EQ(rc.GetInt("_claimThreshold", 10), 10);
    EXPECT_EQ(rc.GetFloat("_tileHeight", 4.0f), 4.0f);
    EXPECT_EQ(rc.GetFloat("_cameraPaddingX", 0.6f), 0.6f);
    std::string said = testing::internal::GetCapturedStderr();

    for (const char* expected :
         {"_claimThreshold", "\"many\"", "_tileHeight", "\"4.\"", "_cameraPaddingX", "\"x.5\""})
        EXPECT_NE(said.find(expected), std::string::npos) << expected << " in: " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << "one line each";
    EXPECT_EQ(remote->TimesAsked("_claimThreshold"), 0) << "the master still holds the key";
    auto fails = RcFails();
    ASSERT_EQ(fails.size(), 3u) << "each bad key is reported to analytics too";
    EXPECT_EQ(fails[0].params->texts.at("key"), "_claimThreshold");
    // Reading a key again that was already reported still gives the default, but adds neither a
    // line on stderr nor an event.
    testing::internal::CaptureStderr();
    rc.GetInt("_claimThreshold", 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "once per key";
    EXPECT_EQ(RcFails().size(), 3u);
}

// One field for each path a value can take: int, float and string from the master, a static field,
// one key that only the SDK has and one that nobody has. The field names serve as the remote keys.
class TunedService : public codebase::BaseMonoService {
public:
    REMOTE(int, _claimThreshold, 10);
    REMOTE(float, _tileHeight, 4.0f);
    REMOTE(std::string, _bossLevelOrder, "1-2");
    REMOTE_STATIC(float, _eventDelayTime, 0.5f);
    REMOTE(int, _comboThreshold, 2);
    REMOTE(int, _playOnCost, 50);
};

// Registers nothing itself; the test adds its one service by hand.
class TestContainer : public codebase::Container {};

TEST_F(RCHelperTest, InstallingAServiceWritesRemoteValuesIntoItsFieldsByType) {
    remote->master = R"({"_claimThreshold": 8, "_tileHeight": 3.5, "_bossLevelOrder": "2-1",
                         "_eventDelayTime": "0.75"})";
    // The listener has to be in place before the service is initialised, or nobody would answer
    // when its fields ask for values.
    RCListener::Init();
    RCListener::Init();  // every scene start calls it; the values are applied once per field

    engine::GameObject* root = scene().Create("Container");
    auto* container = root->AddComponent<TestContainer>();
    TunedService* service = root->AddComponent<TunedService>();
    container->Install();
    container->RegisterMono<TunedService>();
    // The fields are checked only after this step; up to here the service is merely registered.
    container->GetServiceLocator()->InitAll(*container);

    EXPECT_EQ(service->_claimThreshold.Get(), 8);
    EXPECT_EQ(service->_tileHeight.Get(), 3.5f);
    EXPECT_EQ(service->_bossLevelOrder.Get(), "2-1");
    EXPECT_EQ(TunedService::_eventDelayTime.Get(), 0.75f) << "class-wide, through the object";
    EXPECT_EQ(service->_comboThreshold.Get(), 5) << "from the SDK";
    EXPECT_EQ(service->_playOnCost.Get(), 50) << "nothing remote: the default";
    // A listener added twice by the two Init calls would have asked for this key twice.
    EXPECT_EQ(remote->TimesAsked("_playOnCost"), 1);
    // The static field outlives the service object, so its default is put back for whatever runs
    // later in the process.
    TunedService::_eventDelayTime = 0.5f;
}

}  // namespace
