#pragma once
// Playing records: moving a tween or sequence to a time with all the callbacks that crosses,
// rewinding it to its start values, and completing it. Every function that runs callbacks
// returns false once a callback ended the run (see Run), and the caller stops at once.
#include <functional>

#include "engine/tween/TweenManager.h"

namespace engine::detail {

// Float durations meet a double frame clock: a boundary this close counts as reached.
inline constexpr double TimeTolerance = 1e-6;

// Moves `node` to `to` seconds since its first update (its delay included), starting it when
// its delay is over, and runs OnStart, OnUpdate, OnStepComplete and OnComplete as it goes;
// a sequence moves its children and runs its timeline callbacks on the way.
bool Advance(TweenManager& manager, Node& node, double to, const Run& run);
// Back to the captured start values (a sequence's children in reverse timeline order), without
// callbacks; loops and delay start over. An unstarted record only has its progress reset.
void Rewind(TweenManager& manager, Node& node);
// Starts `node` if it has not started, jumps to the end of its last cycle (a sequence completes
// each unfinished child in timeline order and skips its pending callbacks), then OnUpdate and
// OnComplete.
bool CompleteNode(TweenManager& manager, Node& node, const Run& run);

// The delay plus every loop; infinity when endless.
double LengthOf(const Node& node);
// Runs a user callback unless its bound object is gone; what it throws is reported.
void Call(const Node& node, const std::function<void()>& callback);
// Tells a waiting routine how the tween ended.
void Resolve(Node& node, bool completed);

}  // namespace engine::detail
