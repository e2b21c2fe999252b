/*
 * Moves a record to an absolute time and works out which cycles and callbacks that crosses.
 * Advance and CompleteNode branch on the kind of record, and sequences call them again for their
 * children, so a single Run taken on the root covers the whole tree. The run is checked after user
 * code, and a false result travels up so that no caller goes on with an ended root. Between
 * updates, completedLoops and the sequence's cursor remember how far play has come.
 */
#include "engine/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Error.h"
#include "engine/tween/TweenCurves.h"

namespace engine::detail {

namespace {

// A sequence repeats its delay in every loop, while a tween waits once. With delay 1, duration 2
// and 3 loops, LengthOf gives 9 for a sequence and 7 for a tween.
double CycleOf(const SequenceRecord& s) {
    return s.delay + s.duration;
}

// The sequence's own ease warps its playhead.
double Warp(const SequenceRecord& s, double local) {
    if (s.ease == Ease::Linear) return local;
    double cycle = CycleOf(s);
    return cycle * Evaluate(s.ease, local / cycle);
}

// OnUpdate once, OnStepComplete per finished cycle, then OnComplete when the last one ended.
bool Finish(Node& node, int64_t steps, bool finished, const Run& run) {
    if (node.onUpdate) Call(node, node.onUpdate);
    if (!run.Alive()) return false;
    for (int64_t i = 0; i < steps; ++i) {
        Call(node, node.onStepComplete);
        if (!run.Alive()) return false;
    }
    if (!finished) return true;
    // Set and resolved before OnComplete runs: if that callback kills the node, MarkKilled finds
    // no outcome left to overwrite with "not completed".
    node.complete = true;
    Resolve(node, true);
    Call(node, node.onComplete);
    return run.Alive();
}

bool Start(Node& node, const Run& run) {
    node.started = true;
    // The start value is read here, once the delay is over, and before OnStart, so changes that
    // callback makes to the property are not captured.
    if (!node.IsSequence()) CaptureStart(static_cast<TweenRecord&>(node));
    Call(node, node.onStart);
    return run.Alive();
}

bool AdvanceTween(TweenRecord& t, double to, const Run& run) {
    double length = LengthOf(t);
    if (to + TimeTolerance >= length) to = length;
    t.position = to;
    if (to + TimeTolerance < t.delay) return true;
    if (!t.started && !Start(t, run)) return false;

    double since = std::max(0.0, to - t.delay);
    int64_t done = 0, cycle = 0;
    double local = t.duration;
    bool finished = false;
    if (t.duration <= TimeTolerance) {
        // An empty cycle: finite loops all end now, an endless one runs once per update.
        done = t.Endless() ? t.completedLoops + 1 : t.loops;
        finished = !t.Endless();
        cycle = done - 1;
    } else {
        // Most updates stay in the current cycle; only a boundary needs the division (of a
        // non-negative value, so the cast is the floor).
        double inCycle = since - static_cast<double>(t.completedLoops) * t.duration;
        // With duration 0.5 and 2 loops done, 1.3 seconds is 0.3 into the cycle and stays there;
        // 1.6 gives 3 loops done and 0.1 seconds into cycle 3.
        done = inCycle + TimeTolerance < t.duration
                   ? t.completedLoops
                   : static_cast<int64_t>((since + TimeTolerance) / t.duration);
        if (!t.Endless() && done >= t.loops) {
            done = t.loops;
            finished = true;
            // Stays on the last cycle at its full duration, instead of the start of one that
            // doesn't exist. A yoyo of 2 loops thus ends in cycle 1, back at its start value.
            cycle = done - 1;
        } else {
            cycle = done;
            // The tolerance can count a cycle as done slightly early, which would make the local
            // time a tiny negative number.
            local = std::clamp(since - static_cast<double>(done) * t.duration, 0.0, t.duration);
        }
    }
    ApplyAt(t, cycle, local);
    // The setter is user code too and may have restarted this root; storing the loop count after
    // that would undo the reset.
    if (!run.Alive()) return false;
    int64_t steps = done - t.completedLoops;
    t.completedLoops = done;
    return Finish(t, steps, finished, run);
}

void RewindChildren(TweenManager& m, SequenceRecord& s) {
    // Goes from last to first so that, when several children drive one property, the earliest
    // child's start value is written last and stays.
    for (size_t i = s.elements.size(); i-- > 0;) {
        Element& e = s.elements[i];
        e.done = false;
        if (!e.isCallback) Rewind(m, m.Get(e.child));
    }
    s.cursor = SequenceRecord::BeforeStart();
}

// Moves the playhead of the current cycle on to `q` (warped, in seconds from the cycle's
// start): children it reaches move to their local time, callbacks it passes run.
bool PlayTo(TweenManager& m, SequenceRecord& s, double q, const Run& run) {
    double p = s.cursor;
    q = std::min(q, CycleOf(s));
    // Within a cycle the playhead doesn't go back: when an ease dips, the children hold still
    // until it passes the old cursor again.
    if (q <= p) return true;
    s.cursor = q;
    double from = p - s.delay, to = q - s.delay;
    // Building stops at the first update, so the list holds still while callbacks run.
    for (Element& e : s.elements) {
        // Relies on the elements being ordered by start time; an early one placed after a later
        // one would be skipped.
        if (e.start > to + TimeTolerance) break;
        if (e.isCallback) {
            // Together with the check above this makes a window open at its start: a callback at
            // 1.0 runs on the step from 0.9 to 1.0, but not again on the step from 1.0 to 1.1.
            if (from + TimeTolerance < e.start) {
                Call(s, e.callback);
                if (!run.Alive()) return false;
            }
            continue;
        }
        if (e.done) continue;
        Node& child = m.Get(e.child);
        if (!Advance(m, child, std::clamp(to - e.start, 0.0, e.length), run)) return false;
        if (child.complete) e.done = true;
    }
    return true;
}

bool AdvanceSequence(TweenManager& m, SequenceRecord& s, double to, const Run& run) {
    double length = LengthOf(s);
    if (to + TimeTolerance >= length) to = length;
    s.position = to;
    if (!s.started && !Start(s, run)) return false;

    double cycle = CycleOf(s);
    int64_t steps = 0;
    bool finished = false;
    // Plays the current cycle to its end, then opens the next one from its start values.
    auto endCycle = [&] {
        if (!PlayTo(m, s, cycle, run)) return false;
        ++s.completedLoops;
        ++steps;
        // The last cycle is not rewound, so the children keep their end values.
        if (!s.Endless() && s.completedLoops >= s.loops)
            finished = true;
        else
            RewindChildren(m, s);
        return true;
    };
    // An empty cycle can't be divided by. Finite loops all run now; an endless sequence runs one
    // per update, or this would not return.
    if (cycle <= TimeTolerance) {
        int64_t cycles = s.Endless() ? 1 : s.loops - s.completedLoops;
        for (int64_t i = 0; i < cycles; ++i)
            if (!endCycle()) return false;
    } else {
        auto target = static_cast<int64_t>((to + TimeTolerance) / cycle);  // to >= 0: the floor
        // A long step plays the cycles one by one so no callback is lost: with a cycle of 2,
        // moving from 0 to 5 ends two cycles and then plays 1 second into the third.
        while (!finished && s.completedLoops < target)
            if (!endCycle()) return false;
        if (!finished) {
            double local =
                std::clamp(to - static_cast<double>(s.completedLoops) * cycle, 0.0, cycle);
            if (!PlayTo(m, s, Warp(s, local), run)) return false;
        }
    }
    return Finish(s, steps, finished, run);
}

}  // namespace

bool Advance(TweenManager& manager, Node& node, double to, const Run& run) {
    if (node.IsSequence())
        return AdvanceSequence(manager, static_cast<SequenceRecord&>(node), to, run);
    return AdvanceTween(static_cast<TweenRecord&>(node), to, run);
}

void Rewind(TweenManager& manager, Node& node) {
    if (node.IsSequence()) {
        auto& s = static_cast<SequenceRecord&>(node);
        // Children of an unstarted sequence haven't been moved, so there is nothing to put back.
        if (node.started) RewindChildren(manager, s);
        s.cursor = SequenceRecord::BeforeStart();
    } else if (node.started) {
        ApplyStart(static_cast<TweenRecord&>(node));
    }
    // started stays set, so a replay uses the start values captured the first time and doesn't run
    // OnStart again.
    node.position = 0;
    node.completedLoops = 0;
    node.complete = false;
}

bool CompleteNode(TweenManager& manager, Node& node, const Run& run) {
    if (!node.started && !Start(node, run)) return false;
    if (node.IsSequence()) {
        auto& s = static_cast<SequenceRecord&>(node);
        for (Element& e : s.elements) {
            if (e.isCallback || e.done) continue;
            if (!CompleteNode(manager, manager.Get(e.child), run)) return false;
            e.done = true;
        }
        s.cursor = CycleOf(s);
    } else {
        auto& t = static_cast<TweenRecord&>(node);
        // The same last cycle and time that AdvanceTween ends on, so completing and playing
        // through write the same final value.
        ApplyAt(t, t.loops - 1, t.duration);
        if (!run.Alive()) return false;
    }
    node.completedLoops = node.loops;
    node.position = LengthOf(node);
    // Zero steps: the loops jumped over run no OnStepComplete.
    return Finish(node, 0, true, run);
}

double LengthOf(const Node& node) {
    if (node.Endless()) return std::numeric_limits<double>::infinity();
    if (node.IsSequence()) return node.loops * (node.delay + node.duration);
    return node.delay + node.loops * node.duration;
}

void Call(const Node& node, const std::function<void()>& callback) {
    if (!callback || node.life.Expired()) return;
    Guarded("a tween callback", callback);
}

void Resolve(Node& node, bool completed) {
    if (!node.outcome) return;
    node.outcome->done = true;
    node.outcome->completed = completed;
    // Letting go of the outcome makes the first result final; waiting routines hold their own
    // share of it.
    node.outcome.reset();
}

}  // namespace engine::detail
