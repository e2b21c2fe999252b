/*
 * Hands out tween and sequence records, walks the roots on each update, and ends them by kill,
 * completion or clearing. Handles and root entries pair an id with a serial, so one that outlives
 * its record stops matching when the slot is reused. Ending a root marks its records and queues
 * their ids in _dead; the slots stay occupied until Flush. Calls that may run callbacks hold a
 * Busy, whose depth count puts Flush off until the outermost of them returns.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenPlayback.h"

namespace engine::detail {

// Marks a call that may run callbacks; the outermost one flushes on the way out.
class TweenManager::Busy {
public:
    explicit Busy(TweenManager& manager) : _manager(manager) { ++_manager._depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() {
        if (--_manager._depth == 0) _manager.Flush();
    }

private:
    TweenManager& _manager;
};

TweenManager::Pools::Pools(TweenCapacity capacity)
    : tweens(static_cast<size_t>(capacity.tweens)),
      sequences(static_cast<size_t>(capacity.sequences)) {}

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

TweenManager::TweenManager() : _pools(std::make_unique<Pools>(Tweens::DefaultCapacity)) {
    Reserve(_pools->tweens.Capacity(), _pools->sequences.Capacity());
}

TweenRecord* TweenManager::NewTween() {
    // Clear is about to retire the pools and empty the root list, so a record made now would be
    // lost with them.
    if (_clearing) return nullptr;
    uint32_t slot = _pools->tweens.Acquire();
    TweenRecord& record = _pools->tweens[slot];
    record.Reset();
    record.id = slot;
    // Counting up before use makes the first serial 1, which leaves 0 to mean an empty handle in
    // Find.
    record.serial = ++_serial;
    _roots.push_back({record.id, record.serial});
    ++_activeCount;
    return &record;
}

SequenceRecord* TweenManager::NewSequence() {
    if (_clearing) return nullptr;
    uint32_t slot = _pools->sequences.Acquire();
    SequenceRecord& record = _pools->sequences[slot];
    record.Reset();
    // The bit tells which pool the slot belongs to, as both pools number their own slots; Find and
    // Get mask it off before indexing.
    record.id = slot | SequenceBit;
    record.serial = ++_serial;
    _roots.push_back({record.id, record.serial});
    ++_activeCount;
    return &record;
}

Node* TweenManager::Find(TweenHandle handle) {
    if (handle.serial == 0) return nullptr;
    uint32_t slot = handle.slot & ~SequenceBit;
    Node* node = nullptr;
    if (handle.slot & SequenceBit) {
        if (_pools->sequences.Contains(slot)) node = &_pools->sequences[slot];
    } else if (_pools->tweens.Contains(slot)) {
        node = &_pools->tweens[slot];
    }
    // A killed record keeps its slot and serial until the flush, so the flag has to be tested as
    // well as the serial.
    return node && node->serial == handle.serial && !node->killed ? node : nullptr;
}

TweenRecord* TweenManager::FindTween(TweenHandle handle) {
    Node* node = Find(handle);
    return node && !node->IsSequence() ? static_cast<TweenRecord*>(node) : nullptr;
}

SequenceRecord* TweenManager::FindSequence(TweenHandle handle) {
    Node* node = Find(handle);
    return node && node->IsSequence() ? static_cast<SequenceRecord*>(node) : nullptr;
}

// Makes no liveness check, unlike Find: the id must come from a root entry or from the elements of
// a sequence whose records are still held.
Node& TweenManager::Get(uint32_t id) {
    uint32_t slot = id & ~SequenceBit;
    if (id & SequenceBit) return _pools->sequences[slot];
    return _pools->tweens[slot];
}

bool TweenManager::IsLiveRoot(const RootEntry& entry) {
    Node& node = Get(entry.id);
    return node.serial == entry.serial && !node.killed && !node.nested;
}

void TweenManager::Update(double scaledDt, double unscaledDt) {
    if (_inPass || _clearing) return;  // a callback asking for a pass inside the pass
    _inPass = true;
    // Expiry is tested before advancing, so a root whose object is gone runs no callbacks. A
    // completed root that isn't auto-killed stays in the list and is passed over until a restart.
    ForEachRoot(nullptr, [&](Node& root) {
        if (root.life.Expired())
            Drop(root);
        else if (!root.complete)
            AdvanceRoot(root, root.unscaled ? unscaledDt : scaledDt);
    });
    _inPass = false;
}

void TweenManager::AdvanceRoot(Node& root, double dt) {
    Run run{&root, root.epoch};
    // False means a callback killed, completed or restarted this root, and that call has already
    // settled its state.
    if (!Advance(*this, root, root.position + dt, run)) return;
    if (root.complete && root.autoKill) KillTree(root);
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    if (complete) Complete(handle);
    // Looked up after completing, because an auto-killed root is gone by now and the handle then
    // finds nothing.
    Node* node = Find(handle);
    if (!node || node->nested) return;
    Busy busy(*this);
    KillTree(*node);
}

void TweenManager::Complete(TweenHandle handle) {
    Node* node = Find(handle);
    if (!node || node->nested) return;
    Busy busy(*this);
    CompleteRoot(*node);
}

void TweenManager::CompleteRoot(Node& root) {
    if (root.complete || root.Endless()) return;
    Run run{&root, ++root.epoch};  // a run of this root in progress stops here
    if (!CompleteNode(*this, root, run)) return;
    if (root.complete && root.autoKill) KillTree(root);
}

void TweenManager::Restart(TweenHandle handle) {
    Node* node = Find(handle);
    if (!node || node->nested) return;
    Busy busy(*this);
    // Ends a run of this root that may be further up the stack, which would otherwise go on from
    // its old position after the rewind.
    ++node->epoch;
    Rewind(*this, *node);
}

// An index loop with the count fixed: roots made during the walk wait for the next one; a Clear
// from a callback ends it.
template <class F>
int TweenManager::ForEachRoot(const void* key, F&& visit) {
    Busy busy(*this);
    int visited = 0;
    uint64_t clears = _clears;
    size_t count = _roots.size();
    // Clear empties _roots, which would leave the fixed count past the end, so the clear counter
    // is tested before each index. Flush can't shrink the list here, as this walk's own Busy keeps
    // the depth above zero.
    for (size_t i = 0; i < count && _clears == clears; ++i) {
        RootEntry entry = _roots[i];
        if (!IsLiveRoot(entry)) continue;
        Node& root = Get(entry.id);
        if (key && root.target != key) continue;
        visit(root);
        ++visited;
    }
    return visited;
}

int TweenManager::KillByTarget(const void* key) {
    // A null key means no filter in ForEachRoot, so letting it through would kill every live root.
    if (!key) return 0;
    return ForEachRoot(key, [this](Node& root) { KillTree(root); });
}

int TweenManager::CompleteByTarget(const void* key) {
    if (!key) return 0;
    // The result counts the roots visited, including endless or already complete ones that
    // CompleteRoot leaves as they are.
    return ForEachRoot(key, [this](Node& root) { CompleteRoot(root); });
}

void TweenManager::KillAll() {
    ForEachRoot(nullptr, [this](Node& root) { KillTree(root); });
}

void TweenManager::Clear() {
    if (_clearing) return;
    Busy busy(*this);
    _clearing = true;
    // No root can be added meanwhile; a callback may still reserve room, so go by index.
    for (size_t i = 0; i < _roots.size(); ++i)
        if (RootEntry entry = _roots[i]; IsLiveRoot(entry)) KillTree(Get(entry.id));
    _clearing = false;
    // The old pools are kept rather than destroyed, since a caller up the stack may still hold a
    // record or a Run that points into them.
    _retired.push_back(std::move(_pools));
    _pools = std::make_unique<Pools>(Tweens::DefaultCapacity);
    _roots.clear();
    // These ids belong to the retired pools; left in place, Flush would release the same slots in
    // the new ones. _serial is not reset, so old handles can't match new records.
    _dead.clear();
    _activeCount = 0;
    ++_clears;
}

void TweenManager::KillTree(Node& root) {
    if (root.killed) return;
    // The whole tree is marked before the first OnKill runs, so a callback can't find or kill part
    // of it again.
    MarkKilled(root);
    _rootsDirty = true;
    CallKilled(root);
}

void TweenManager::MarkKilled(Node& node) {
    node.killed = true;
    ++node.epoch;
    --_activeCount;
    // Wakes a waiting routine with "not completed". If the node had completed, its outcome was
    // already resolved and let go, so this changes nothing.
    Resolve(node, false);
    _dead.push_back(node.id);
    if (!node.IsSequence()) return;
    for (Element& e : static_cast<SequenceRecord&>(node).elements)
        if (!e.isCallback) MarkKilled(Get(e.child));
}

void TweenManager::CallKilled(Node& node) {
    Call(node, node.onKill);
    if (!node.IsSequence()) return;
    // Building stops at the first update and a killed sequence cannot be found, so the list
    // holds still while the callbacks run.
    for (Element& e : static_cast<SequenceRecord&>(node).elements)
        if (!e.isCallback) CallKilled(Get(e.child));
}

void TweenManager::Drop(Node& root) {
    MarkKilled(root);
    _rootsDirty = true;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    sequences = std::max(sequences, 0);
    // There is room for at least as many tweens as sequences: a request for 10 and 50 reserves 50
    // and 50.
    tweens = std::max(tweens, sequences);
    Reserve(static_cast<size_t>(tweens), static_cast<size_t>(sequences));
}

void TweenManager::Reserve(size_t tweens, size_t sequences) {
    _pools->tweens.Reserve(tweens);
    _pools->sequences.Reserve(sequences);
    size_t total = _pools->tweens.Capacity() + _pools->sequences.Capacity();
    _roots.reserve(total);
    _dead.reserve(total);
}

TweenCapacity TweenManager::Capacity() const {
    return {static_cast<int>(_pools->tweens.Capacity()),
            static_cast<int>(_pools->sequences.Capacity())};
}

std::shared_ptr<TweenOutcome> TweenManager::OutcomeOf(TweenHandle handle) {
    Node* node = Find(handle);
    if (!node) return std::make_shared<TweenOutcome>(TweenOutcome{true, false});
    if (node->complete) return std::make_shared<TweenOutcome>(TweenOutcome{true, true});
    // Made on first request and shared by later callers, so records nobody waits on allocate
    // nothing.
    if (!node->outcome) node->outcome = std::make_shared<TweenOutcome>();
    return node->outcome;
}

void TweenManager::Flush() {
    for (uint32_t id : _dead) {
        uint32_t slot = id & ~SequenceBit;
        if (id & SequenceBit)
            _pools->sequences.Release(slot);
        else
            _pools->tweens.Release(slot);
    }
    _dead.clear();
    // Scans the roots only after one ended or was nested. The erase keeps the remaining entries in
    // creation order, which the update walk follows.
    if (_rootsDirty) {
        std::erase_if(_roots, [this](const RootEntry& e) { return !IsLiveRoot(e); });
        _rootsDirty = false;
    }
    _retired.clear();
}

}  // namespace engine::detail
