/*
 * Checks a countdown timer that shows its time as a label, calls back at its start, at its end and
 * at chosen seconds, and keeps its end date in the prefs so that Init can pick it up again. Times
 * go in as minutes, while labels and track points work in whole seconds. Countdowns advance with
 * the engine's frames, but stored end dates are compared with the system clock.
 */
#include "game/goals/Timer2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;
using namespace std::chrono_literals;

namespace {

class Timer2Test : public testing_support::EngineFixture {
protected:
    // Each test gets its own store in memory, so no end date carries over from another test or
    // from the machine.
    Timer2Test() { SetCurrentPrefs(std::make_unique<MemoryPrefs>()); }
    ~Timer2Test() override { SetCurrentPrefs(nullptr); }

    // The id becomes part of the key of the stored end date, so timers that live side by side need
    // different ids.
    Timer2& MakeTimer(TimerDisplayMode mode, const std::string& id = "test") {
        GameObject* object = scene().Create("Timer");
        auto* timer = object->AddComponent<Timer2>();
        timer->timerText = scene().Create("TimerText", &object->transform())->AddComponent<Text>();
        timer->Init(id, mode);
        return *timer;
    }
};

struct LabelCase {
    float seconds;
    const char* colon;
    const char* letter;
    int remainingSeconds;
};

TEST_F(Timer2Test, LabelsInBothModesAcrossMinuteAndHourBoundaries) {
    // Fractions are cut, not rounded: 59.9 s shows as 00:59. Minutes do not roll over into hours,
    // so 4500 s is 75:00, and the field grows to three digits at 6000 s.
    const LabelCase cases[] = {
        {125, "02:05", "2m 5s", 125},     {0, "00:00", "0m 0s", 0},
        {9.5f, "00:09", "0m 9s", 9},      {59.9f, "00:59", "0m 59s", 59},
        {60, "01:00", "1m 0s", 60},       {3599, "59:59", "59m 59s", 3599},
        {3600, "60:00", "60m 0s", 3600},  {4500, "75:00", "75m 0s", 4500},
        {5999, "99:59", "99m 59s", 5999}, {6000, "100:00", "100m 0s", 6000},
    };
    Timer2& colon = MakeTimer(TimerDisplayMode::Colon, "colon");
    Timer2& letter = MakeTimer(TimerDisplayMode::Letter, "letter");
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        // StartTimer takes minutes. The division and the conversion back may not cost a second:
        // 125 s goes in as about 2.0833 and must still read 02:05.
        for (Timer2* timer : {&colon, &letter}) timer->StartTimer(c.seconds / 60);
        EXPECT_EQ(colon.Text(), c.colon);
        EXPECT_EQ(letter.Text(), c.letter);
        EXPECT_EQ(colon.RemainingSeconds(), c.remainingSeconds);
        EXPECT_NEAR(colon.RemainingMinutes(), c.remainingSeconds / 60.0f, 1e-4f);
    }
}

TEST_F(Timer2Test, CountsDownToItsEndAndCallsEachTrackPointOnce) {
    Timer2& timer = MakeTimer(TimerDisplayMode::Colon);
    int started = 0, ended = 0;
    timer.OnTimerStarted.Add([&] { ++started; });
    timer.OnTimerEnded.Add([&] { ++ended; });
    std::vector<std::string> atTrackPoints;
    // The label is captured inside the callback, which shows that it is updated before the track
    // point is called.
    timer.AddTrackPoint(2, [&] { atTrackPoints.push_back("2 at " + timer.Text()); });
    timer.AddTrackPoint(1, [&] { atTrackPoints.push_back("1 at " + timer.Text()); });
    timer.AddTrackPoint(0, [&] { atTrackPoints.push_back("0 at " + timer.Text()); });

    timer.StartTimer(0.05f);  // 3 s
    EXPECT_EQ(started, 1);
    EXPECT_EQ(timer.Text(), "00:03");
    int frames = 0;
    // The limit makes a timer that does not end fail the test instead of hanging it.
    while (!timer.IsCompleted() && frames < 400) {
        engine.RunFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer.IsPlaying());
    EXPECT_EQ(timer.Text(), "00:00");
    EXPECT_EQ(timer.TotalTimePassedInSec(), 3);
    EXPECT_EQ(atTrackPoints, (std::vector<std::string>{"2 at 00:02", "1 at 00:01", "0 at 00:00"}));
    // Runs on past the end to catch a repeated end event or track point.
    engine.RunFrames(30);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(atTrackPoints.size(), 3u);
}

TEST_F(Timer2Test, AddingTimeRestartsFromWhatIsLeftAndPauseHoldsIt) {
    Timer2& timer = MakeTimer(TimerDisplayMode::Letter);
    std::vector<float> added;
    int started = 0;
    timer.OnTimeAdded.Add([&](float minutes) { added.push_back(minutes); });
    timer.OnTimerStarted.Add([&] { ++started; });
    timer.StartTimer(1);
    // Stopping at half a second keeps the labels clear of a boundary: 60 - 10.5 = 49.5 s shows 49,
    // and two more minutes make 169.5 s, or 2m 49s.
    engine.RunSeconds(10.5);
    EXPECT_EQ(timer.Text(), "0m 49s");
    timer.AddTime(2);
    EXPECT_EQ(timer.Text(), "2m 49s");
    EXPECT_EQ(added, std::vector<float>{2});
    // Adding time counts as a new start, so listeners hear the start event again.
    EXPECT_EQ(started, 2);
    timer.Pause();
    engine.RunSeconds(5);
    EXPECT_EQ(timer.Text(), "2m 49s");
    timer.Resume();
    engine.RunSeconds(1);
    EXPECT_EQ(timer.Text(), "2m 48s");
}

TEST_F(Timer2Test, InitResumesAStoredEndStillAheadAndOtherwiseIsCompleted) {
    auto now = std::chrono::system_clock::now();
    struct InitCase {
        const char* why;
        std::optional<std::string> stored;
        bool playing;
    };
    const InitCase cases[] = {
        {"nothing stored", std::nullopt, false},
        {"an end two minutes ahead", Timer2::FormatEndDate(now + 2min), true},
        {"an end a minute ago", Timer2::FormatEndDate(now - 1min), false},
        {"an end that does not read", "next tuesday", false},
    };
    for (const InitCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::string id = c.why;
        // Stored before the timer is made, because Init is what reads it.
        if (c.stored) CurrentPrefs().SetString(Timer2::EndDateHash + id, *c.stored);
        Timer2& timer = MakeTimer(TimerDisplayMode::Colon, id);
        EXPECT_EQ(timer.IsPlaying(), c.playing);
        EXPECT_EQ(timer.IsCompleted(), !c.playing);
        if (c.playing) {
            // The clock has moved on since now was taken, hence the two seconds of slack.
            EXPECT_GE(timer.RemainingSeconds(), 118);
            EXPECT_LE(timer.RemainingSeconds(), 120);
            auto storedEnd = Timer2::ParseEndDate(CurrentPrefs().GetString(timer.EndDateKey()));
            ASSERT_TRUE(storedEnd.has_value());
            EXPECT_LE(std::chrono::abs(*storedEnd - (now + 2min)), 2s);
        }
    }
}

TEST_F(Timer2Test, TheEndIsStoredWhenItEnds) {
    Timer2& timer = MakeTimer(TimerDisplayMode::Colon, "stored");
    timer.StartTimer(10);
    // The key is spelled out to pin the prefix: changing it would lose the end dates players have
    // stored.
    auto before = Timer2::ParseEndDate(CurrentPrefs().GetString("end-date-keystored"));
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, std::chrono::system_clock::now() + 9min);
    // Ending early must replace the end ten minutes ahead with the present, or a later Init would
    // resume a finished timer.
    timer.EndTimer();
    auto after = Timer2::ParseEndDate(CurrentPrefs().GetString("end-date-keystored"));
    ASSERT_TRUE(after.has_value());
    EXPECT_LE(std::chrono::abs(*after - std::chrono::system_clock::now()), 2s);
}

}  // namespace
