#pragma once
// The pooled records behind tween handles: one per single tween, one per sequence. Inside of the
// tween library only; game code holds handles and builders. A record is reset when it is taken
// from its pool and keeps its memory (a sequence's element list included) between uses.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// A node id is a pool slot; the top bit marks the sequence pool.
inline constexpr uint32_t SequenceBit = 1u << 31;

// What a routine waiting on a tween learns: filled when the tween completes or is killed.
struct TweenOutcome {
    bool done = false;
    bool completed = false;
};

// What tweens and sequences share; what every update reads comes first.
struct Node {
    uint32_t id = 0;      // this record's own node id
    uint32_t epoch = 0;   // bumped by kill, complete and restart: a run in progress stops
    uint64_t serial = 0;  // matches the handle of its current use
    uint32_t parent = 0;  // node id of the owning sequence, when nested
    bool nested = false;
    bool started = false;  // start values captured
    bool complete = false;
    bool killed = false;
    bool unscaled = false;
    bool autoKill = true;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;        // -1: endless
    double duration = 0;  // tween: one cycle; sequence: its timeline (the delay not included)
    double delay = 0;
    double position = 0;         // seconds since the first update, delay included
    int64_t completedLoops = 0;  // cycles finished since the start or the last rewind
    LifetimeWatch life;
    std::function<void()> onUpdate, onStart, onStepComplete, onComplete, onKill;
    std::shared_ptr<TweenOutcome> outcome;  // made when a routine first waits on it
    const void* target = nullptr;

    bool IsSequence() const { return (id & SequenceBit) != 0; }
    bool Endless() const { return loops < 0; }

    void ResetNode(Ease defaultEase) {
        parent = 0;
        nested = false;
        duration = delay = 0;
        loops = 1;
        loopType = LoopType::Restart;
        ease = defaultEase;
        unscaled = false;
        autoKill = true;
        target = nullptr;
        life = {};
        onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
        outcome.reset();
        position = 0;
        completedLoops = 0;
        started = complete = killed = false;
    }
};

// How a single tween turns progress into a value.
enum class Curve : uint8_t {
    Lerp,           // per lane, from start to end
    Slerp,          // quaternion along the shorter arc
    EulerShortWay,  // Euler angles, each axis the short way round
    AddAngle,       // turn by an angle about an axis, unwrapped
    Punch,          // decaying swings about the start
    PunchEuler,     // the same on Euler angles
    Jump,           // arcs from the start to the end
};

// A punch's swings: how many, and the unit of time their lengths are multiples of. Fixed by
// the vibrato and duration, so worked out once, when the punch starts.
struct PunchSwings {
    int count = 2;
    double unit = 0;
};

struct TweenValues {
    Curve curve = Curve::Lerp;
    int component = -1;  // the one lane written, or -1 for all
    bool relative = false;
    bool hasFrom = false;
    bool worldAxis = false;  // AddAngle: about a world axis (else a local one)
    Vec4 from;               // the explicit start, when hasFrom
    Vec4 target;             // end, offset, target angles, punch vector or jump end, as given
    Vec4 start, end, delta;  // derived when the tween starts
    Vec3 axis;               // AddAngle: of unit length, or zero for no turn
    float angle = 0;
    int vibrato = 10;
    float elasticity = 1;
    PunchSwings swings;
    float power = 0;
    int jumps = 1;
    Quat startRotation;
};

struct TweenRecord : Node {
    Plug plug;
    TweenValues values;

    void Reset() {
        ResetNode(Ease::OutQuad);
        plug = Accessor<float>{};
        values = {};
    }
};

// One entry of a sequence's timeline: a child tween or sequence, or a callback.
struct Element {
    double start = 0;
    double length = 0;
    uint32_t child = 0;
    bool isCallback = false;
    bool done = false;  // the child completed in the current cycle
    std::function<void()> callback;
};

struct SequenceRecord : Node {
    std::vector<Element> elements;  // by start time, ties in insertion order
    double joinPoint = 0;
    double cursor = 0;  // the playhead already processed in the current cycle

    void Reset() {
        ResetNode(Ease::Linear);
        elements.clear();
        joinPoint = 0;
        cursor = BeforeStart();
    }
    static constexpr double BeforeStart() { return -1e300; }
};

// Records in chunks that never move, so a record stays put while callbacks make more.
template <class R>
class RecordPool {
public:
    explicit RecordPool(size_t capacity) { Reserve(capacity); }

    void Reserve(size_t count) {
        if (count > _slots.size()) AddChunk(count - _slots.size());
    }
    // A free slot; the pool doubles when it runs out.
    uint32_t Acquire() {
        if (_free.empty()) AddChunk(std::max<size_t>(_slots.size(), 8));
        uint32_t slot = _free.back();
        _free.pop_back();
        return slot;
    }
    void Release(uint32_t slot) { _free.push_back(slot); }
    R& operator[](uint32_t slot) { return *_slots[slot]; }
    bool Contains(uint32_t slot) const { return slot < _slots.size(); }
    size_t Capacity() const { return _slots.size(); }

private:
    void AddChunk(size_t count) {
        auto chunk = std::make_unique<R[]>(count);
        size_t first = _slots.size();
        _slots.reserve(first + count);
        for (size_t i = 0; i < count; ++i) _slots.push_back(&chunk[i]);
        _free.reserve(_slots.size());
        for (size_t i = count; i-- > 0;) _free.push_back(static_cast<uint32_t>(first + i));
        _chunks.push_back(std::move(chunk));
    }

    std::vector<std::unique_ptr<R[]>> _chunks;
    std::vector<R*> _slots;
    std::vector<uint32_t> _free;  // a new chunk hands out its lowest slot first
};

}  // namespace engine::detail
