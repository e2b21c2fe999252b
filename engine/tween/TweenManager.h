#pragma once
// The process-wide owner of every tween: the two record pools, the roots in creation order and
// the update pass. It outlives scene loads. The calls that run callbacks (the pass, kill,
// complete, restart, clear) may nest inside one another's callbacks; records killed meanwhile
// are released, and pools emptied by Clear are freed, only when the outermost call returns, so
// no record moves or is reused while any callback runs.
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace engine::detail {

// One root's run through a pass or a Complete; it is over once a callback kills, completes or
// restarts that root (or clears everything).
struct Run {
    const Node* root;
    uint32_t epoch;
    bool Alive() const { return root->epoch == epoch; }
};

class TweenManager {
public:
    static TweenManager& Instance();

    // A fresh root record, or null while Clear runs (nothing new may start then).
    TweenRecord* NewTween();
    SequenceRecord* NewSequence();
    static TweenHandle HandleOf(const Node& node) { return {node.id, node.serial}; }
    // The live record a handle names, or null when the handle is stale.
    Node* Find(TweenHandle handle);
    TweenRecord* FindTween(TweenHandle handle);
    SequenceRecord* FindSequence(TweenHandle handle);
    Node& Get(uint32_t id);
    // A root stopped being one (it went into a sequence).
    void Nested() { _rootsDirty = true; }

    void Update(double scaledDt, double unscaledDt);
    void Kill(TweenHandle handle, bool complete);
    void Complete(TweenHandle handle);
    void Restart(TweenHandle handle);
    int KillByTarget(const void* key);
    int CompleteByTarget(const void* key);
    void KillAll();
    void Clear();

    void SetCapacity(int tweens, int sequences);
    TweenCapacity Capacity() const;
    int ActiveCount() const { return _activeCount; }

    // What a routine waiting on `handle` reads; already done (not completed) for a stale one.
    std::shared_ptr<TweenOutcome> OutcomeOf(TweenHandle handle);

private:
    struct Pools {
        explicit Pools(TweenCapacity capacity);
        RecordPool<TweenRecord> tweens;
        RecordPool<SequenceRecord> sequences;
    };
    struct RootEntry {
        uint32_t id;
        uint64_t serial;
    };
    class Busy;

    TweenManager();
    bool IsLiveRoot(const RootEntry& entry);
    void AdvanceRoot(Node& root, double dt);
    void CompleteRoot(Node& root);
    // Marks `root` and its descendants killed, then runs their OnKill, the root's first.
    void KillTree(Node& root);
    void MarkKilled(Node& node);
    void CallKilled(Node& node);
    // A root whose bound object is gone: killed without callbacks.
    void Drop(Node& root);
    template <class F>
    int ForEachRoot(const void* key, F&& visit);
    void Reserve(size_t tweens, size_t sequences);
    void Flush();

    std::unique_ptr<Pools> _pools;
    std::vector<std::unique_ptr<Pools>> _retired;  // emptied by Clear, freed once nothing runs
    std::vector<RootEntry> _roots;                 // creation order
    std::vector<uint32_t> _dead;                   // killed, released at the next flush
    uint64_t _serial = 0;
    uint64_t _clears = 0;
    int _activeCount = 0;
    int _depth = 0;
    bool _inPass = false;
    bool _clearing = false;
    bool _rootsDirty = false;
};

}  // namespace engine::detail
