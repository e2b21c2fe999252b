#pragma once
// Placing elements on a sequence's timeline while it is built. Every placement keeps the
// elements sorted by start time (ties in insertion order) and stretches the duration to the end
// of the new element; the join point is left to the caller.
#include <functional>

#include "engine/tween/TweenManager.h"

namespace engine::detail {

// The sequence `handle` names when it may still be built (live and never updated), or null.
SequenceRecord* BuildableSequence(TweenManager& manager, TweenHandle handle);
// Puts `child` at `at`; with `prepend`, everything already there first moves later by the
// child's length. False (nothing changes) for a stale child. A child that already started, is
// already nested, or is the sequence itself is a programming error.
bool PlaceChild(TweenManager& manager, SequenceRecord& sequence, TweenHandle child, double at,
                bool prepend);
void PlaceCallback(SequenceRecord& sequence, std::function<void()> callback, double at);
// Empty time: at the end, or at 0 shifting everything later.
void PlaceInterval(SequenceRecord& sequence, double seconds, bool prepend);

}  // namespace engine::detail
