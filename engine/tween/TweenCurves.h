#pragma once
// Turning a single tween's progress into the value it writes, for every curve: per-lane lerp,
// quaternion slerp, Euler angles the short way, turns about an axis, punches and jumps. Values
// are read and written through the tween's plug; nothing is read or written once its bound
// object is gone.
#include <cstdint>

#include "engine/tween/TweenRecord.h"

namespace engine::detail {

// Reads the start value (or takes the given one) and derives the end from it.
void CaptureStart(TweenRecord& tween);
// Writes the value `cycleTime` seconds into cycle `cycle` (0-based), per the loop type.
void ApplyAt(TweenRecord& tween, int64_t cycle, double cycleTime);
// Writes the captured start value.
void ApplyStart(TweenRecord& tween);

// A punch's swings: N = max(2, floor(vibrato * duration)) of them, swing i lasting
// 2 d (i + 1) / (N (N + 1)).
PunchSwings SwingsOf(int vibrato, double duration);
// A punch's offset from its start `time` seconds in: decaying swings through N waypoints; the
// ease applies inside each swing. Ends on zero.
Vec3 PunchOffset(Vec3 punch, const PunchSwings& swings, float elasticity, double duration,
                 double time, Ease ease);
// A jump from `from` to `to` at eased progress `s`: ground moves linearly, height follows an
// out-quadratic blend plus `jumps` arches of height `power`.
Vec3 JumpPosition(Vec3 from, Vec3 to, float power, int jumps, double s);
// A turn of `degrees` about `unitAxis` (normalised; a zero one turns nothing), exact for whole
// quarter turns.
Quat TurnAbout(Vec3 unitAxis, double degrees);

}  // namespace engine::detail
