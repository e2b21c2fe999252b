#pragma once
// Tweens: properties driven over time, owned by one process-wide manager that the engine
// advances once per frame (Tweens::Update, phase 5; see InstallTweenHooks). Main thread only.
//
// A tween drives one property from the value it reads when it starts (its first update after
// its delay, never at creation) to an end value, with an ease (out-quadratic unless set), loops
// and an auto-kill flag (on unless set). A sequence is a timeline of tweens, sequences,
// intervals and callbacks, played with a linear ease unless set. Creating either returns a
// builder whose settings chain:
//   Tweens::To(get, set, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::NewSequence().Append(a).Join(b).AppendInterval(0.2f).AppendCallback(f);
// Both builders convert to a TweenHandle, which names the tween until it is killed.
//
// One update pass walks the root tweens and sequences in creation order, each completely, so
// when two drive the same property the newest one's value is the one the frame ends with.
// Tweens made inside a pass have their first update in the next one. Callbacks may create,
// kill, complete or restart tweens, or Clear, at any time.
#include <cstdint>
#include <functional>

#include "engine/core/Error.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlug.h"

namespace engine {

struct FrameHooks;

// Restart: every cycle plays from the start. Yoyo: odd cycles play time backwards.
// Incremental: cycle k adds k times the change. Sequences loop as Restart.
enum class LoopType { Restart, Yoyo, Incremental };

// Names a tween or a sequence. It goes stale once the tween is killed (auto-kill on completion
// included) or the manager is cleared; every operation on a stale handle does nothing and every
// query answers false. A default handle is stale from the start.
struct TweenHandle {
    uint32_t slot = 0;    // pool slot; the top bit marks a sequence
    uint64_t serial = 0;  // unique per tween ever made; 0 names nothing
    bool operator==(const TweenHandle&) const = default;
};

struct TweenCapacity {
    int tweens = 0, sequences = 0;
    bool operator==(const TweenCapacity&) const = default;
};

namespace detail {
// The settings tweens and sequences share. Set them before the first update; the loops and
// delay of a tween that goes into a sequence are read when it is added.
template <class Self>
class TweenSettings {
public:
    TweenHandle Handle() const { return _handle; }
    operator TweenHandle() const { return _handle; }

    Self SetEase(Ease ease);
    // `loops` cycles; -1 loops forever (once, inside a sequence); 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart);
    // A tween waits its delay once; a sequence waits it at the start of every cycle.
    Self SetDelay(float seconds);
    // Unscaled tweens advance by real frame time, others by scaled time. Ignored when nested.
    Self SetUpdate(bool unscaled);
    // Off: a completed tween stays alive (IsComplete) until killed; Restart can replay it.
    Self SetAutoKill(bool autoKill);
    // The identity KillByTarget and CompleteByTarget look for.
    Self SetTarget(const void* key);
    // Once `owner` is gone the tween writes and calls nothing more; a root tween is dropped at
    // its next update without callbacks.
    Self BindTo(const Lifetime& owner);
    // Once, after the start values are captured and before the first value is written; loops
    // and Restart reuse those values and do not run it again.
    Self OnStart(std::function<void()> callback);
    // Every update, after the values are written.
    Self OnUpdate(std::function<void()> callback);
    // Each time a cycle ends (the last one included).
    Self OnStepComplete(std::function<void()> callback);
    Self OnComplete(std::function<void()> callback);
    // When killed, synchronously inside the kill; never after completing unless auto-killed.
    Self OnKill(std::function<void()> callback);

protected:
    explicit TweenSettings(TweenHandle handle) : _handle(handle) {}
    TweenHandle _handle;

private:
    Self Chain() const { return Self(_handle); }
};
}  // namespace detail

class Tweener final : public detail::TweenSettings<Tweener> {
public:
    explicit Tweener(TweenHandle handle = {}) : TweenSettings(handle) {}
    // The end given is an offset from the start value read when the tween starts.
    Tweener SetRelative(bool relative = true);
};

// Placement on the timeline: Append at the end, Join at the start of the element added last,
// Insert at a time, Prepend at 0 shifting everything later. A child is added once, before its
// first update, and is then driven by this sequence only. Building stops at the first update.
class Sequence final : public detail::TweenSettings<Sequence> {
public:
    explicit Sequence(TweenHandle handle = {}) : TweenSettings(handle) {}
    Sequence Append(TweenHandle child);
    Sequence Join(TweenHandle child);
    Sequence Insert(float atSeconds, TweenHandle child);
    Sequence Prepend(TweenHandle child);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(std::function<void()> callback);
    Sequence InsertCallback(float atSeconds, std::function<void()> callback);
};

class Tweens {
public:
    // A tween of whatever `getter` returns to `end`: float, int (rounded, halves to even), Vec2,
    // Vec3 and Color lane by lane, Quat along the shorter arc.
    template <class G, class S>
    static Tweener To(G getter, S setter, detail::ValueOf<G> end, float duration);
    // The same with a given start value instead of one read at the start.
    template <detail::TweenValue T, class S>
    static Tweener FromTo(S setter, T from, T to, float duration);
    // One component of a Vec2, Vec3 or Color (0 x/r, 1 y/g, 2 z/b, 3 alpha); every write reads
    // the value anew and replaces only that component.
    template <class G, class S>
    static Tweener ToComponent(G getter, S setter, int component, float end, float duration);
    static Sequence NewSequence();
    // Runs `callback` after `delay` seconds: a sequence of one interval with `callback` at its
    // end. Real time unless told otherwise.
    static Sequence DelayedCall(float delay, std::function<void()> callback, bool unscaled = true);

    // The frame's pass.
    static void Update(double scaledDt, double unscaledDt);

    // Stops at once; values stay where they are; OnKill runs before this returns, then the
    // OnKill of every child. With `complete`, completes first. Nested tweens are ignored here.
    static void Kill(TweenHandle handle, bool complete = false);
    // Jumps to the end of the last cycle: OnUpdate, OnComplete, then auto-kill. Starts the tween
    // first when it has not started. Does nothing to endless or completed tweens.
    static void Complete(TweenHandle handle);
    // Back to the captured start values (no callbacks); loops and delay start over, and the
    // callbacks at 0 of a sequence run again on its next update. Inside the tween's own
    // OnComplete it wins over auto-kill.
    static void Restart(TweenHandle handle);
    // The same for every root tween and sequence with this target key, in creation order;
    // returns how many there were.
    static int KillByTarget(const void* key);
    static int CompleteByTarget(const void* key);
    static void KillAll();
    // Kills everything (OnKill runs, nothing new may start meanwhile), empties the pools,
    // restores the default capacity and leaves every handle stale.
    static void Clear();

    static bool IsActive(TweenHandle handle);    // not killed
    static bool IsPlaying(TweenHandle handle);   // active and not complete
    static bool IsComplete(TweenHandle handle);  // completed and kept alive (auto-kill off)
    // Delay plus loops times the cycle; infinity when endless; 0 for a stale handle.
    static double Duration(TweenHandle handle);

    // Preallocates records for this many live tweens and sequences (nested ones count). A hint:
    // past it the pools grow. Never shrinks; Clear goes back to the defaults.
    static void SetCapacity(int tweens, int sequences);
    static TweenCapacity Capacity();
    static constexpr TweenCapacity DefaultCapacity{200, 50};
    // Tweens and sequences alive, nested ones included.
    static int ActiveCount();
};

// Sets the engine's tween phase to Tweens::Update.
void InstallTweenHooks(FrameHooks& hooks);

namespace detail {
// Makes a tween driving `plug` to `end`; `from` is the fixed start when given, `component` the
// one lane written (-1: all).
Tweener NewValueTween(Plug plug, Vec4 end, float duration, const Vec4* from, int component);
}  // namespace detail

template <class G, class S>
Tweener Tweens::To(G getter, S setter, detail::ValueOf<G> end, float duration) {
    using T = detail::ValueOf<G>;
    static_assert(detail::TweenValue<T>, "tweens drive float, int, Vec2, Vec3, Color or Quat");
    detail::Accessor<T> accessor{std::move(getter), std::move(setter)};
    return detail::NewValueTween(std::move(accessor), detail::ToLanes(end), duration, nullptr, -1);
}

template <detail::TweenValue T, class S>
Tweener Tweens::FromTo(S setter, T from, T to, float duration) {
    detail::Accessor<T> accessor{nullptr, std::move(setter)};
    Vec4 start = detail::ToLanes(from);
    return detail::NewValueTween(std::move(accessor), detail::ToLanes(to), duration, &start, -1);
}

template <class G, class S>
Tweener Tweens::ToComponent(G getter, S setter, int component, float end, float duration) {
    using T = detail::ValueOf<G>;
    static_assert(std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>,
                  "component tweens drive a Vec2, Vec3 or Color");
    Check(component >= 0 && component < detail::LaneCount<T>, "no such component to tween");
    detail::Accessor<T> accessor{std::move(getter), std::move(setter)};
    Vec4 lanes;
    detail::SetLane(lanes, component, end);
    return detail::NewValueTween(std::move(accessor), lanes, duration, nullptr, component);
}

}  // namespace engine
