/*
 * Checks what happens within and between update passes: when a tween reads its start, which
 * callbacks run and in what order, and what a callback may do to the manager while it is working.
 * Tests make tweens, advance them with Step or end them directly, then compare values and the log
 * of callbacks. Several callbacks kill, restart, clear or create tweens, because those calls
 * change the very set of tweens being updated. Handles are checked as well: once a tween is gone,
 * its handle must do nothing, even if the slot has a new owner.
 */
#include "engine/tween/TweenFixture.h"

using namespace engine;
using tween_testing::Property;

namespace {

class TweenPassTest : public tween_testing::TweenTest {};

// The game's hop: an x move over the whole hop, a rise to the peak over the first half, and a
// fall that must start from the peak, read when the fall starts halfway.
TEST_F(TweenPassTest, HopFallStartsFromThePeakItReadsWhenItStarts) {
    const float d = 1.0f / 3.0f;
    Property x, y;
    Tweens::NewSequence()
        .Append(x.To(2, d))
        .Join(y.To(1, d / 2, Ease::OutQuad))
        .Insert(d / 2, y.To(-0.5f, d / 2, Ease::InQuad));
    EXPECT_EQ(x.writes + y.writes, 0) << "nothing is written before the first update";
    struct Sample {
        float x, y;
    };
    // At three quarters the fall is at t = 0.5, where InQuad gives 0.25: 1 - 0.25 * 1.5 = 0.625. A
    // start read when the sequence was built would be 0 and give -0.125.
    const Sample samples[] = {{0.5f, 0.75f}, {1, 1}, {1.5f, 0.625f}, {2, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Step(d / 4);
        EXPECT_NEAR(x.value, samples[i].x, 1e-5);
        EXPECT_NEAR(y.value, samples[i].y, 1e-5);
    }
}

// The combo restarts by killing its sequence and making a new one, which must grow from the
// scale shown when it starts, not from the one shown when it was made.
TEST_F(TweenPassTest, RestartedComboGrowsFromTheScaleShownWhenItStarts) {
    Property scale{.value = 1};
    auto combo = [&] {
        return Tweens::NewSequence().Append(scale.To(1.5f, 0.2f)).Append(scale.To(1, 0.3f));
    };
    Sequence first = combo();
    Step(0.1);
    EXPECT_NEAR(scale.value, 1.25f, 1e-6);
    Tweens::Kill(first);
    Sequence second = combo();
    scale.value = 1.3f;  // something else moves it before the next pass
    Step(0.1);
    // Halfway from 1.3 to 1.5. Starting from the 1.25 shown at creation would give 1.375 instead.
    EXPECT_NEAR(scale.value, 1.4f, 1e-6);
    // The first 0.1 s finishes the growth and the other 0.15 s is half of the shrink, so a single
    // step crosses from one child into the next.
    Step(0.1 + 0.15);
    EXPECT_NEAR(scale.value, 1.25f, 1e-6) << "the shrink starts from the 1.5 it reached";
    EXPECT_TRUE(Tweens::IsPlaying(second));
}

TEST_F(TweenPassTest, TweenMadeInsideAPassHasItsFirstUpdateInTheNextPass) {
    Property before, inside;
    Tweener made;
    before.To(1, 1).OnUpdate([&] {
        // OnUpdate runs in each pass, but a default Tweener has serial 0, so the check creates the
        // second tween just once.
        if (made.Handle().serial == 0) made = inside.To(1, 1);
    });
    Step(0.25);
    EXPECT_NEAR(before.value, 0.25f, 1e-6);
    // Created halfway through the pass, it must not receive that pass's time, or it would start
    // 0.25 s ahead.
    EXPECT_EQ(inside.writes, 0);
    EXPECT_TRUE(Tweens::IsPlaying(made)) << "playing before its first update";
    Step(0.25);
    EXPECT_NEAR(inside.value, 0.25f, 1e-6);
}

TEST_F(TweenPassTest, TweenKilledByAnEarlierCallbackIsSkippedForTheRestOfThePass) {
    Property first, second;
    Tweener victim;
    // The lambda holds victim by reference, so it sees the handle assigned on the next line. The
    // killer was made first and is updated first, before the victim's turn.
    first.To(1, 1).OnUpdate([&] { Tweens::Kill(victim); });
    victim = second.To(1, 1).OnKill(Logs("victim killed")).OnUpdate(Logs("victim updated"));
    Step(0.25);
    EXPECT_EQ(second.writes, 0);
    EXPECT_EQ(log, std::vector<std::string>{"victim killed"});
    EXPECT_FALSE(Tweens::IsActive(victim));
}

TEST_F(TweenPassTest, TweenKillingItselfInOnUpdateNeverCompletes) {
    Property p;
    Tweener self;
    self = p.To(1, 0.25f).OnUpdate([&] { Tweens::Kill(self); }).OnComplete(Logs("complete"));
    Step(1);
    // The step overshoots the 0.25 s duration, so the end value is written before OnUpdate runs.
    // The kill there must then stop the completion that would have followed.
    EXPECT_EQ(p.value, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenPassTest, ClearInsideACallbackEndsThePassAndLeavesEveryHandleStale) {
    Property a, b;
    Tweener first = a.To(1, 0.25f).OnComplete([&] {
        log.push_back("reload");
        Tweens::Clear();
        // Made after the Clear but still inside the callback. It must be accepted and survive the
        // end of the pass, which is the one active tween counted below.
        Tweener after = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        log.push_back(Tweens::IsActive(after) ? "made after clear" : "refused");
    });
    Tweener second = b.To(1, 1).OnKill(Logs("second killed"));
    // Raised above the defaults so that the capacity check below can show that Clear put them
    // back.
    Tweens::SetCapacity(3000, 500);
    Step(0.5);
    EXPECT_EQ(b.writes, 0) << "the pass ended at the Clear";
    EXPECT_EQ(log, (std::vector<std::string>{"reload", "second killed", "made after clear"}));
    EXPECT_FALSE(Tweens::IsActive(first));
    EXPECT_FALSE(Tweens::IsActive(second));
    EXPECT_EQ(Tweens::Capacity(), Tweens::DefaultCapacity);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

// A delayed reload clears from inside a callback that Complete or Kill runs, outside the pass:
// the records still on the call stack must outlive the callback.
TEST_F(TweenPassTest, ClearFromACallbackOutsideThePassLeavesNothingDangling) {
    for (bool viaKill : {false, true}) {
        SCOPED_TRACE(viaKill ? "OnKill" : "OnComplete");
        Property p, nested;
        // On the first round this clears everything while Complete is still working through the
        // sequence and its child. On the second, Kill is the caller and the sequence's own OnKill
        // clears.
        Sequence s = Tweens::NewSequence().Append(nested.To(1, 1).OnComplete([&] {
            if (!viaKill) Tweens::Clear();
        }));
        s.OnKill([&] {
            if (viaKill) Tweens::Clear();
        });
        viaKill ? Tweens::Kill(s) : Tweens::Complete(s);
        EXPECT_FALSE(Tweens::IsActive(s));
        // On the second round the half-run tween of the first is still active, so zero also
        // requires that the Clear in OnKill removed it.
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        // A new tween that runs normally shows that the manager is still usable after the nested
        // Clear.
        p.To(1, 1);
        Step(0.5);
        EXPECT_NEAR(p.value, 0.5f, 1e-6);
    }
}

TEST_F(TweenPassTest, OfTwoRootsDrivingOneValueTheNewestWins) {
    Property p;
    p.To(10, 1);
    Tweens::FromTo([&](float v) { p.value = v; }, 0.0f, -10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5);
    // Both tweens write in each pass, and the later one writes last. The older one alone would
    // show 5 here.
    EXPECT_NEAR(p.value, -5, 1e-6);
    Step(0.25);
    EXPECT_NEAR(p.value, -7.5f, 1e-6);
}

TEST_F(TweenPassTest, ManyTweensMadeInsideACallbackGrowThePoolsSafely) {
    // Sized up front, because each tween's lambdas keep a pointer to its Property and a growing
    // vector would move them.
    std::vector<Property> many(1000);
    Sequence outer = Tweens::NewSequence().AppendCallback([&] {
        // Far more than the default 200 tweens and 50 sequences, so the pools must grow while the
        // outer sequence is in the middle of running this callback.
        for (auto& p : many) Tweens::NewSequence().Append(p.To(1, 1));
    });
    outer.Append(Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f));
    Step(0.5);
    // The inner sequences were made during the first pass, so this is their first update and
    // brings them to 0.5.
    Step(0.5);
    for (const auto& p : many) ASSERT_NEAR(p.value, 0.5f, 1e-6);
    // The 1000 inner ones plus the outer sequence and its own child.
    EXPECT_GE(Tweens::Capacity().tweens, 1001);
    EXPECT_GE(Tweens::Capacity().sequences, 1001);
}

TEST_F(TweenPassTest, CompletingAnUnstartedTweenReadsItsStartAndSkipsItsDelay) {
    Property p{.value = 2};
    Tweener t = p.To(4, 1)
                    .SetDelay(5)
                    .OnStart([&] {
                        // Reading 2 here shows that OnStart runs before the first write. The cast
                        // keeps the logged text at "2", without decimals.
                        log.push_back("start from " + std::to_string(static_cast<int>(p.value)));
                    })
                    .OnUpdate(Logs("update"))
                    .OnComplete(Logs("complete"))
                    .OnKill(Logs("kill"));
    Tweens::Complete(t);
    EXPECT_EQ(p.value, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"start from 2", "update", "complete", "kill"}));
    EXPECT_FALSE(Tweens::IsActive(t));
}

TEST_F(TweenPassTest, CompleteDoesNothingToEndlessOrCompletedTweens) {
    Property endless, kept;
    Tweener e = endless.To(1, 1).SetLoops(-1).OnComplete(Logs("endless complete"));
    Tweener k = kept.To(1, 1).SetAutoKill(false).OnComplete(Logs("kept complete"));
    Step(0.5);
    Tweens::Complete(e);
    Tweens::Complete(k);
    Tweens::Complete(k);
    // The endless tween reaches 1.0 s in total, exactly a cycle boundary, so it opens the next
    // cycle at 0.
    Step(0.5);
    EXPECT_TRUE(Tweens::IsPlaying(e));
    EXPECT_NEAR(endless.value, 0, 1e-6) << "the endless tween kept looping";
    EXPECT_TRUE(Tweens::IsComplete(k));
    EXPECT_FALSE(Tweens::IsPlaying(k));
    EXPECT_EQ(log, std::vector<std::string>{"kept complete"});
}

TEST_F(TweenPassTest, CompletingASequenceEndsEveryChildInOrderAndSkipsPendingCallbacks) {
    Property a, b{.value = 3};
    Sequence s = Tweens::NewSequence()
                     .Append(a.To(1, 1).OnComplete(Logs("a")))
                     .InsertCallback(0.5f, Logs("callback"))
                     .Append(b.To(5, 1).OnComplete(Logs("b")))
                     .OnComplete(Logs("sequence"))
                     .OnKill(Logs("killed"));
    Step(0.25);
    // At 0.25 s the callback at 0.5 is still ahead and is dropped. The second child has not
    // started either, yet it must still end on 5 and report its completion.
    Tweens::Complete(s);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence", "killed"}));
    Tweens::Kill(s, true);
    EXPECT_EQ(log.size(), 4u) << "a stale handle completes and kills nothing";
}

TEST_F(TweenPassTest, KillWithCompleteRunsOnCompleteThenOnKill) {
    Property p;
    Tweener t = p.To(1, 1).OnComplete(Logs("complete")).OnKill(Logs("kill"));
    Tweens::Kill(t, true);
    // No update has run, so the end value comes from the kill itself.
    EXPECT_EQ(p.value, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

// The emoji and hand-gesture loops restart themselves from their own OnComplete.
TEST_F(TweenPassTest, RestartFromItsOwnOnCompleteKeepsASequenceLooping) {
    for (bool autoKill : {false, true}) {
        SCOPED_TRACE(autoKill);
        Tweens::Clear();
        log.clear();
        Property p;
        Sequence s;
        s = Tweens::NewSequence()
                .AppendCallback(Logs("anchor"))
                .Append(p.To(1, 0.5f))
                .SetAutoKill(autoKill)
                .OnComplete([&] { Tweens::Restart(s); });
        // Six steps of 0.25 s are three runs of 0.5 s. The last step completes the third run and
        // restarts, but the callback at 0 waits for the next update, so the log holds 3 entries,
        // not 4.
        for (int i = 0; i < 6; ++i) Step(0.25);
        EXPECT_EQ(log.size(), 3u) << "the callback at 0 runs again after every restart";
        EXPECT_TRUE(Tweens::IsPlaying(s));
        Step(0.25);
        EXPECT_NEAR(p.value, 0.5f, 1e-6);
    }
}

TEST_F(TweenPassTest, RestartRewindsToTheCapturedStartAndWaitsTheDelayAgain) {
    Property p{.value = 1};
    Tweener t = p.To(3, 1).SetDelay(0.5f);
    Step(1.0);
    // The delay takes 0.5 s of the step and the other 0.5 s is half of the way from 1 to 3.
    EXPECT_NEAR(p.value, 2, 1e-6);
    p.value = 10;
    // Writes the start value at once, without waiting for an update, so the 10 set from outside
    // disappears.
    Tweens::Restart(t);
    EXPECT_NEAR(p.value, 1, 1e-6) << "back to the start it read the first time";
    Step(0.5);
    EXPECT_NEAR(p.value, 1, 1e-6);
    Step(0.25);
    EXPECT_NEAR(p.value, 1.5f, 1e-6);
}

TEST_F(TweenPassTest, KillByTargetReachesRootsOnlyAndRunsOnKillAtOnce) {
    // Only the addresses serve as targets; the ints are never read.
    int key = 0, other = 0;
    Property loose{.value = 1}, nested, bystander;
    int nestedKills = 0;
    loose.To(5, 1).SetTarget(&key).OnKill([&] { loose.value = 1; });
    Sequence s = Tweens::NewSequence()
                     .Append(nested.To(1, 1).SetTarget(&key).OnKill([&] { ++nestedKills; }))
                     .SetTarget(&key);
    Tweener b = bystander.To(1, 1).SetTarget(&other);
    Step(0.5);
    // The loose tween and the sequence are the two roots. The nested tween has the same target but
    // is not counted; it dies with its sequence, and its OnKill runs once.
    EXPECT_EQ(Tweens::KillByTarget(&key), 2);
    EXPECT_EQ(loose.value, 1) << "OnKill restored it before KillByTarget returned";
    EXPECT_EQ(nestedKills, 1);
    EXPECT_FALSE(Tweens::IsActive(s));
    EXPECT_TRUE(Tweens::IsActive(b));
    EXPECT_EQ(Tweens::CompleteByTarget(&other), 1);
    EXPECT_EQ(bystander.value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenPassTest, UnscaledTweensAndDelayedCallsRunOnRealTime) {
    Property scaled, unscaled;
    scaled.To(1, 1);
    unscaled.To(1, 1).SetUpdate(true);
    Tweens::DelayedCall(0.5f, Logs("real-time call"));
    Tweens::DelayedCall(0.5f, Logs("scaled call"), false);
    // The first argument is scaled time and the second real time. Step passes the same amount for
    // both, so this test calls Update itself to simulate a pause.
    Tweens::Update(0, 0.25);
    Tweens::Update(0, 0.25);
    EXPECT_EQ(scaled.value, 0) << "started, but frozen at its start";
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-6);
    EXPECT_EQ(log, std::vector<std::string>{"real-time call"});
}

TEST_F(TweenPassTest, CapacityGrowsOnRequestAndClearRestoresTheDefaults) {
    EXPECT_EQ(Tweens::Capacity(), (TweenCapacity{200, 50}));
    Tweens::SetCapacity(3000, 500);
    EXPECT_EQ(Tweens::Capacity(), (TweenCapacity{3000, 500}));
    Tweens::SetCapacity(10, 10);
    EXPECT_EQ(Tweens::Capacity(), (TweenCapacity{3000, 500})) << "never shrinks";
    Tweens::Clear();
    EXPECT_EQ(Tweens::Capacity(), (TweenCapacity{200, 50}));
    Tweens::SetCapacity(100, 300);
    // Each pool grows separately, but the tween count is also raised to at least the sequence
    // count, so 100 and 300 give 300 and 300.
    EXPECT_EQ(Tweens::Capacity(), (TweenCapacity{300, 300}));
}

// A stale handle must never steer the tween that reuses its slot.
TEST_F(TweenPassTest, StaleHandlesIgnoreTheTweenThatReusesTheirSlot) {
    struct Case {
        const char* why;
        void (*retire)(TweenHandle);
    };
    const Case cases[] = {
        {"killed", [](TweenHandle h) { Tweens::Kill(h); }},
        {"completed and auto-killed", [](TweenHandle h) { Tweens::Complete(h); }},
        {"cleared", [](TweenHandle) { Tweens::Clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Tweens::Clear();
        Property old, fresh;
        Tweener stale = old.To(1, 1);
        c.retire(stale);
        Tweener reuse = fresh.To(1, 1);
        // Asserted because the checks below prove nothing unless the new tween really sits in the
        // old one's slot.
        ASSERT_EQ(reuse.Handle().slot, stale.Handle().slot) << "the slot is reused";
        // If these setters got through, the new tween would fail the test from its OnUpdate and
        // loop forever instead of ending after its second step.
        stale.OnUpdate([] { ADD_FAILURE() << "a stale handle set a callback"; }).SetLoops(-1);
        Tweens::Kill(stale);
        Tweens::Complete(stale);
        Tweens::Restart(stale);
        EXPECT_FALSE(Tweens::IsActive(stale) || Tweens::IsPlaying(stale) ||
                     Tweens::IsComplete(stale));
        EXPECT_TRUE(Tweens::IsPlaying(reuse));
        Step(0.5);
        EXPECT_NEAR(fresh.value, 0.5f, 1e-6);
        Step(0.5);
        EXPECT_FALSE(Tweens::IsActive(reuse)) << "it kept its own single loop";
    }
    EXPECT_FALSE(Tweens::IsActive(TweenHandle{}));
}

}  // namespace
