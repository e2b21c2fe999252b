/*
 * Checks which level analytics events carry, when they are sent and how custom events are named.
 * QuibAnalytics keeps its state in static members, so the fixture resets them around each test.
 * Its delayedCall hook is replaced by one that only stores the call, which lets a test look at the
 * moment between logging an event and sending it. Sent events end up in a memory sink, where they
 * are compared as whole records.
 */
#include "game/app/QuibAnalytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace game;
using engine::AnalyticsEvent;
using Kind = engine::AnalyticsEvent::Kind;

namespace {

class QuibAnalyticsTest : public testing::Test {
protected:
    QuibAnalyticsTest() {
        auto sink = std::make_unique<engine::MemoryAnalytics>();
        // Sdk takes ownership of the sink; the plain pointer stays usable until the destructor
        // replaces it.
        analytics = sink.get();
        engine::Sdk::SetAnalytics(std::move(sink));
        QuibAnalytics::Reset();
        QuibAnalytics::delayedCall = [this](float delay, std::function<void()> call) {
            delays.push_back(delay);
            pending.push_back(std::move(call));
        };
    }
    // The hooks are static and may capture this fixture or a test's locals, so they must be
    // cleared before those can be called again from another test.
    ~QuibAnalyticsTest() override {
        QuibAnalytics::Reset();
        QuibAnalytics::delayedCall = nullptr;
        QuibAnalytics::levelItemAmount = nullptr;
        QuibAnalytics::coinItemAmount = nullptr;
        engine::Sdk::SetAnalytics(nullptr);
    }
    // The stored calls must not schedule further ones, since that would grow the list while it is
    // being walked.
    void RunPending() {
        for (auto& call : pending) call();
        pending.clear();
    }

    engine::MemoryAnalytics* analytics;
    std::vector<float> delays;
    std::vector<std::function<void()>> pending;
};

TEST_F(QuibAnalyticsTest, TheLevelIsTheCustomLevelElseTheLevelCounterPlusOne) {
    struct Case {
        int customLevel, levelItem;
        bool withInventory;
        int expected;
    };
    // Only -1 counts as unset: a custom level of 0 is used as it is, while -1 with a counter of 4
    // gives 4 + 1 = 5. Without a counter the level is 1.
    const Case cases[] = {{-1, 0, false, 1}, {-1, 4, true, 5}, {7, 4, true, 7}, {0, 4, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "customLevel " << c.customLevel);
        QuibAnalytics::customLevel = c.customLevel;
        QuibAnalytics::levelItemAmount = nullptr;
        if (c.withInventory) QuibAnalytics::levelItemAmount = [&c] { return c.levelItem; };
        EXPECT_EQ(QuibAnalytics::level(), c.expected);
    }
}

TEST_F(QuibAnalyticsTest, LevelStartAndEndAreSentWhenTheDelayedCallRuns) {
    QuibAnalytics::LogLevelStart(-1, 0.5f);
    QuibAnalytics::LogLevelEnd(12, 0.25f);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(delays, (std::vector<float>{0.5f, 0.25f}));

    QuibAnalytics::customLevel = 9;  // -1 means the level at the time of sending
    RunPending();
    // The level 12 was passed explicitly, so the custom level 9 set in the meantime does not
    // replace it.
    EXPECT_EQ(analytics->Events(),
              (std::vector<AnalyticsEvent>{{Kind::LevelStarted, "", 9, std::nullopt},
                                           {Kind::LevelCompleted, "", 12, std::nullopt}}));
}

TEST_F(QuibAnalyticsTest, CustomEventsCarryTheModeSuffixAndTheLevel) {
    QuibAnalytics::Mode = "_boss";
    QuibAnalytics::customLevel = 3;
    // Only the hint event takes the coin amount along, as current_coin; the restart event goes out
    // without parameters.
    QuibAnalytics::coinItemAmount = [] { return 120; };
    engine::AnalyticsParams used;
    used.texts["where"] = "board";

    QuibAnalytics::LogLevelRestart();
    QuibAnalytics::LogHintUsed();
    QuibAnalytics::LogCustom("_hammerUsed", &used);
    QuibAnalytics::LogCustom("_hammerButtonClicked");
    QuibAnalytics::LogLevelFail();

    engine::AnalyticsParams coin;
    coin.ints["current_coin"] = 120;
    // The suffix is added to custom names only. A level fail has its own kind and an empty name,
    // so the mode does not show in it.
    EXPECT_EQ(analytics->Events(), (std::vector<AnalyticsEvent>{
                                       {Kind::Custom, "level_restart_boss", 3, std::nullopt},
                                       {Kind::Custom, "hint_used_boss", 3, coin},
                                       {Kind::Custom, "_hammerUsed_boss", 3, used},
                                       {Kind::Custom, "_hammerButtonClicked_boss", 3, std::nullopt},
                                       {Kind::LevelFailed, "", 3, std::nullopt}}));
    EXPECT_TRUE(delays.empty()) << "only level start and end wait";

    QuibAnalytics::Reset();
    EXPECT_EQ(QuibAnalytics::Mode, "");
    EXPECT_EQ(QuibAnalytics::customLevel, -1);
}

}  // namespace
