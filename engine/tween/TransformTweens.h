#pragma once
// Ready-made tweens of a transform's position, rotation and scale. Each one targets the game
// object that owns the transform (so KillByTarget(&gameObject) stops it) and is bound to that
// object's life: once the object is destroyed the tween writes and calls nothing more. Like
// every tween they read their start values at their first update, never when made.
//   DOLocalMoveY(tile, 1.0f, 0.2f).SetEase(Ease::InQuad);
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// World position; the axis moves write one coordinate and re-read the others on every write.
Tweener DOMove(Transform& transform, Vec3 end, float duration);
Tweener DOMoveX(Transform& transform, float end, float duration);
Tweener DOMoveY(Transform& transform, float end, float duration);
Tweener DOMoveZ(Transform& transform, float end, float duration);
Tweener DOLocalMove(Transform& transform, Vec3 end, float duration);
Tweener DOLocalMoveX(Transform& transform, float end, float duration);
Tweener DOLocalMoveY(Transform& transform, float end, float duration);
Tweener DOLocalMoveZ(Transform& transform, float end, float duration);

// To an orientation along the shorter arc.
Tweener DORotateQuaternion(Transform& transform, Quat end, float duration);
Tweener DOLocalRotateQuaternion(Transform& transform, Quat end, float duration);
// To Euler angles (degrees), each axis turning the short way round.
Tweener DORotate(Transform& transform, Vec3 endDegrees, float duration);
Tweener DOLocalRotate(Transform& transform, Vec3 endDegrees, float duration);
// Turns by `degrees` (any size, never wrapped) about `axis`, a world axis or the object's own.
Tweener DOTurn(Transform& transform, Vec3 axis, float degrees, float duration,
               Space space = Space::World);
// To the orientation facing `worldPoint`, as seen from where the object is when this is made.
Tweener DOLookAt(Transform& transform, Vec3 worldPoint, float duration, Vec3 up = Vec3::Up());

// Local scale.
Tweener DOScale(Transform& transform, Vec3 end, float duration);
Tweener DOScale(Transform& transform, float end, float duration);
Tweener DOScaleX(Transform& transform, float end, float duration);
Tweener DOScaleY(Transform& transform, float end, float duration);
Tweener DOScaleZ(Transform& transform, float end, float duration);

// Decaying swings about the start value, ending exactly on it: `punch` is the first swing,
// `vibrato` roughly the half-swings per second, `elasticity` (0 to 1) how far the swings go
// back past the start. Local position, local scale, local Euler angles.
Tweener DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
Tweener DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
Tweener DOPunchRotation(Transform& transform, Vec3 punchDegrees, float duration, int vibrato = 10,
                        float elasticity = 1);

// `jumps` arches of height `power` from where the object is to `end`: a sequence targeting the
// object, eased out-quadratic over its whole length unless set otherwise.
Sequence DOJump(Transform& transform, Vec3 end, float power, int jumps, float duration);
Sequence DOLocalJump(Transform& transform, Vec3 end, float power, int jumps, float duration);

}  // namespace engine
