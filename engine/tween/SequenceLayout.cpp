/*
 * Lays out a sequence's timeline before it starts: child tweens and callbacks become elements
 * sorted by start time, while gaps only move or extend it. BuildableSequence finds a record that
 * may still change, and the Place functions edit one. Duration grows to cover whatever is placed.
 */
#include "engine/tween/SequenceLayout.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/tween/TweenPlayback.h"

namespace engine::detail {

namespace {

void ShiftAll(SequenceRecord& s, double by) {
    for (Element& e : s.elements) e.start += by;
    s.duration += by;
}

// After every element starting at or before `element.start`: ties keep insertion order.
void Insert(SequenceRecord& s, Element element) {
    // The binary search relies on the list staying sorted; ShiftAll keeps it so by moving every
    // start equally.
    auto at = std::upper_bound(s.elements.begin(), s.elements.end(), element.start,
                               [](double start, const Element& e) { return start < e.start; });
    double end = element.start + element.length;
    s.elements.insert(at, std::move(element));
    // An element ending inside the sequence changes nothing: with duration 5, one at 1 lasting 2
    // ends at 3.
    s.duration = std::max(s.duration, end);
}

}  // namespace

SequenceRecord* BuildableSequence(TweenManager& manager, TweenHandle handle) {
    SequenceRecord* s = manager.FindSequence(handle);
    if (!s || s->started) return nullptr;
    Check(!s->nested, "a sequence is built before it goes into another sequence");
    return s;
}

bool PlaceChild(TweenManager& manager, SequenceRecord& s, TweenHandle handle, double at,
                bool prepend) {
    Node* child = manager.Find(handle);
    if (!child) return false;
    Check(child != &s, "a sequence cannot contain itself");
    Check(!child->nested, "a tween goes into one sequence only");
    Check(!child->started, "a tween goes into a sequence before its first update");
    child->nested = true;
    child->parent = s.id;
    // An endless child is cut to one loop before its length is measured below.
    if (child->Endless()) child->loops = 1;
    manager.Nested();
    double length = LengthOf(*child);
    // Shifting must precede the insert, or the new child would move too.
    if (prepend) ShiftAll(s, length);
    Element element;
    element.start = std::max(at, 0.0);
    element.length = length;
    element.child = child->id;
    Insert(s, std::move(element));
    return true;
}

void PlaceCallback(SequenceRecord& s, std::function<void()> callback, double at) {
    Element element;
    element.start = std::max(at, 0.0);
    element.isCallback = true;
    element.callback = std::move(callback);
    Insert(s, std::move(element));
}

// A negative gap counts as zero. Appending 0.5 to a duration of 2 gives 2.5, and a later insert at
// 2.5 leaves the gap empty.
void PlaceInterval(SequenceRecord& s, double seconds, bool prepend) {
    seconds = std::max(seconds, 0.0);
    if (prepend)
        ShiftAll(s, seconds);
    else
        s.duration += seconds;
}

}  // namespace engine::detail
