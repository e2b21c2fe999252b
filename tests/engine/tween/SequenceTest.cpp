/*
 * Checks how sequences place their children on a timeline and play them through delays, loops,
 * callbacks and zero-length steps. Tests build a sequence, advance it by chosen steps and compare
 * property values, the callback log or recorded start times. For start times, the fixture's clock
 * tweens report their own local time, which is subtracted from the test's running time; that
 * running time must therefore be advanced before the step it belongs to.
 */
#include <map>

#include "engine/core/Error.h"

#include "engine/tween/TweenFixture.h"

using namespace engine;
using tween_testing::Property;

namespace {

class SequenceTest : public tween_testing::TweenTest {
protected:
    // A child whose value is its own local time (0 to `length` over `length` seconds), so its
    // start on the timeline is the sequence time minus its value at its first update.
    Tweener Clock(const std::string& name, float length) {
        // Linear easing and an end value equal to the duration make the value equal the elapsed
        // seconds; another ease would break the subtraction below.
        return Tweens::FromTo([this, name](float v) { clocks[name] = v; }, 0.0f, length, length)
            .SetEase(Ease::Linear)
            .OnUpdate([this, name] {
                // Recorded once per name, so clear the map before reusing names. A child first
                // updated at 0.27 with its clock at 0.02 started at 0.25.
                if (!startedAt.contains(name)) startedAt[name] = now - clocks[name];
            });
    }
    // Steps the sequence to its end in steps of `dt`.
    void PlayOut(TweenHandle sequence, double dt) {
        // The step limit keeps a sequence that never completes from hanging the test.
        for (int i = 0; i < 100000 && Tweens::IsActive(sequence); ++i) {
            now += dt;
            Step(dt);
        }
    }

    std::map<std::string, float> clocks;
    std::map<std::string, double> startedAt;
    double now = 0;
};

// Join starts a child where the previously added element starts, even if that was an interval or
// an insert: C joins the interval at 1, and F joins E at 0.25. Append uses the current end, so D
// starts at 2, after C. G, inserted at 4, stretches the length to 5. Prepending H moves each start
// by its 0.5.
TEST_F(SequenceTest, PlacesElementsByAppendJoinIntervalInsertAndPrepend) {
    struct Case {
        bool prependH;
        std::map<std::string, double> starts;
        double length;
    };
    const Case cases[] = {
        {false, {{"A", 0}, {"B", 0}, {"C", 1}, {"D", 2}, {"E", 0.25}, {"F", 0.25}, {"G", 4}}, 5},
        {true,
         {{"H", 0},
          {"A", 0.5},
          {"B", 0.5},
          {"C", 1.5},
          {"D", 2.5},
          {"E", 0.75},
          {"F", 0.75},
          {"G", 4.5}},
         5.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prependH ? "with H prepended" : "as built");
        Tweens::Clear();
        clocks.clear();
        startedAt.clear();
        now = 0;
        Sequence s = Tweens::NewSequence()
                         .Append(Clock("A", 1))
                         .Join(Clock("B", 0.5f))
                         .AppendInterval(0.5f)
                         .Join(Clock("C", 1))
                         .Append(Clock("D", 1))
                         .Insert(0.25f, Clock("E", 0.1f))
                         .Join(Clock("F", 0.2f))
                         .Insert(4, Clock("G", 1));
        if (c.prependH) s.Prepend(Clock("H", 0.5f));
        EXPECT_NEAR(Tweens::Duration(s), c.length, 1e-9);
        // 1/64 is exact in binary, so the running time gathers no rounding error. It is also
        // shorter than the shortest child, 0.1, so no clock is already clamped at its end when
        // first read.
        PlayOut(s, 1.0 / 64);  // every start lies on this grid
        EXPECT_NEAR(now, c.length, 1e-9) << "completes when its playhead reaches the length";
        ASSERT_EQ(startedAt.size(), c.starts.size());
        for (const auto& [name, start] : c.starts)
            EXPECT_NEAR(startedAt[name], start, 1e-6) << name;
    }
}

TEST_F(SequenceTest, TimelineCallbacksRunOncePerCycleAndOnCompleteAfterTheLast) {
    int update = 0;
    auto at = [&](const char* name) {
        // The update number is captured by reference, so the log shows the update in which the
        // callback ran, not the one in which it was built.
        return [this, name, &update] {
            log.push_back(std::string(name) + "@" + std::to_string(update));
        };
    };
    Tweens::NewSequence()
        .InsertCallback(0, at("c0"))
        .InsertCallback(0.5f, at("c0.5"))
        .InsertCallback(1, at("c1"))
        .SetLoops(2)
        .OnComplete(at("complete"));
    // The callback at 1 makes a cycle one second long, or four steps. Update 4 both ends the first
    // cycle and begins the second, hence c1 before c0 there; update 8 ends the last cycle, so c0
    // does not run again.
    for (update = 1; update <= 8; ++update) Step(0.25);
    const std::vector<std::string> expected = {"c0@1",   "c0.5@2", "c1@4",      "c0@4",
                                               "c0.5@6", "c1@8",   "complete@8"};
    EXPECT_EQ(log, expected);
}

// A valid drop returns its tiles with a zero-length sequence: it must complete in the next
// update, whatever that update's step, and not while it is being made.
TEST_F(SequenceTest, ZeroLengthSequencesCompleteOnTheirFirstUpdate) {
    for (double dt : {0.0, 1.0 / 60, 5.0}) {
        SCOPED_TRACE(dt);
        Tweens::Clear();
        log.clear();
        Property a{.value = 3}, b{.value = 4};
        Sequence drop = Tweens::NewSequence()
                            .Append(a.To(0, 0).OnComplete(Logs("a")))
                            .Join(b.To(1, 0).OnComplete(Logs("b")))
                            .OnComplete(Logs("drop"));
        Sequence empty = Tweens::NewSequence().OnComplete(Logs("empty"));
        EXPECT_EQ(a.writes + b.writes, 0);
        EXPECT_TRUE(log.empty());
        Step(dt);
        EXPECT_EQ(a.value, 0);
        EXPECT_EQ(b.value, 1);
        // Children complete before the sequence that holds them, and the sequence created first
        // completes first.
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "drop", "empty"}));
        EXPECT_FALSE(Tweens::IsActive(drop));
        EXPECT_FALSE(Tweens::IsActive(empty));
    }
}

TEST_F(SequenceTest, ZeroLengthChildCompletesWhenThePlayheadReachesIt) {
    Property p;
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(p.To(7, 0).OnComplete(Logs("child")))
        .AppendInterval(0.5f);
    Step(0.25);
    EXPECT_EQ(p.writes, 0);
    Step(0.25);
    EXPECT_EQ(p.value, 7);
    EXPECT_EQ(log, std::vector<std::string>{"child"});
}

TEST_F(SequenceTest, CallbackBeforeATweenAtTheSameTimeRunsBeforeItsStartIsRead) {
    Property alpha{.value = 1};
    Tweens::NewSequence().AppendCallback([&] { alpha.value = 0.2f; }).Append(alpha.To(0.6f, 1));
    // Halfway from 0.2 to 0.6 is 0.4. Had the start been read as 1, before the callback, the
    // result would be 0.8.
    Step(0.5);
    EXPECT_NEAR(alpha.value, 0.4f, 1e-6) << "the fade starts from the value the callback set";
}

TEST_F(SequenceTest, LaterStartingChildWritingTheSameValueWins) {
    Property x;
    Tweens::NewSequence().Append(x.To(10, 1)).Insert(0.5f, x.To(0, 1));
    Step(0.5);  // the flight starts here, from the burst's 5
    // A quarter of the way from 5 to 0 gives 3.75, while the first tween alone would be at 7.5.
    Step(0.25);
    EXPECT_NEAR(x.value, 3.75f, 1e-5);
}

TEST_F(SequenceTest, TransferOfThreeTilesStaggersHopsByTheSpeed) {
    const float speed = 1.5f, hop = 0.5f / speed;
    Sequence transfer = Tweens::NewSequence();
    for (int i = 0; i < 3; ++i)
        transfer.Insert(i * 0.1f / speed, Clock("tile" + std::to_string(i), hop));
    // The last tile starts at 0.2 / 1.5 = 0.1333 and hops for 0.3333.
    EXPECT_NEAR(Tweens::Duration(transfer), 0.4666667, 1e-6);
    // Set by hand because this test steps directly instead of through PlayOut. One step passes the
    // three starts, so each must be recovered from its clock.
    now = 0.2;
    Step(0.2);
    EXPECT_NEAR(startedAt["tile0"], 0, 1e-6);
    EXPECT_NEAR(startedAt["tile1"], 0.0666667, 1e-6);
    EXPECT_NEAR(startedAt["tile2"], 0.1333333, 1e-6);
    Step(0.26);
    EXPECT_TRUE(Tweens::IsActive(transfer));
    Step(0.4666667 - 0.46);
    EXPECT_FALSE(Tweens::IsActive(transfer));
    EXPECT_NEAR(clocks["tile2"], hop, 1e-6);
}

TEST_F(SequenceTest, SequenceDelayIsAnIntervalAtTheStartOfEveryCycle) {
    Property p;
    Sequence s = Tweens::NewSequence().Append(p.To(1, 1)).SetDelay(0.5f).SetLoops(2);
    // Two cycles of 0.5 delay plus 1 of play.
    EXPECT_NEAR(Tweens::Duration(s), 3, 1e-9);
    Step(0.25);
    EXPECT_EQ(p.writes, 0);
    Step(1.0);
    EXPECT_NEAR(p.value, 0.75f, 1e-6);
    Step(0.5);  // 1.75: the second cycle's delay; the child is back at its start
    EXPECT_NEAR(p.value, 0, 1e-6);
    Step(1.0);
    EXPECT_NEAR(p.value, 0.75f, 1e-6);
}

TEST_F(SequenceTest, BuildingStopsAtTheFirstUpdate) {
    Property p, late;
    Sequence s = Tweens::NewSequence().Append(p.To(1, 1));
    Step(0.5);
    Tweener extra = late.To(1, 1);
    // Appending to a sequence that has begun does not throw; its length stays the same and the
    // tween keeps its independence.
    s.Append(extra);
    EXPECT_NEAR(Tweens::Duration(s), 1, 1e-9);
    Step(0.25);
    EXPECT_NEAR(late.value, 0.25f, 1e-6) << "the refused tween plays on its own";
}

TEST_F(SequenceTest, NestingAStartedOrAlreadyNestedTweenIsAProgrammingError) {
    Property p;
    Tweener child = p.To(1, 1);
    Tweens::NewSequence().Append(child);
    // A tween can belong to one sequence at most, and must be nested before its first update.
    EXPECT_THROW(Tweens::NewSequence().Append(child), ProgrammingError);
    Tweener started = p.To(1, 1);
    Step(0.1);
    EXPECT_THROW(Tweens::NewSequence().Append(started), ProgrammingError);
}

}  // namespace
