#pragma once
// The arrow that floats over a stack hiding a special tile: it spins slowly, follows the
// stack's height and faces the way the camera looks after a half-turn.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class CameraController;

class TileArrow : public engine::Behaviour {
public:
    // Scene settings (the special tile templates).
    engine::Transform* arrowPivot = nullptr;  // moved to the stack's height
    engine::Transform* arrowMesh = nullptr;   // spun about its own x axis

    // Follows the camera controller's half-turns, once however often the tile is reused. A
    // locator without a camera controller (the level editor's) leaves the arrow unturned.
    void Init(codebase::ServiceLocator* locator);
    // Turns the arrow object so that its forward direction is `forward`; zero is ignored.
    void AdjustToCamera(engine::Vec3 forward);
    // Stops any spin, then turns arrowMesh a full turn about its own x every 5 s, for ever.
    void StartRotate();
    void EndRotate();
    // Moves arrowPivot to the world height `height` at constant speed.
    void SetAltitude(float height, float durationSeconds);

private:
    static constexpr float SpinSeconds = 5;

    CameraController* _camera = nullptr;
    engine::TweenHandle _rotateTween;
    engine::TweenHandle _altitudeTween;
};

}  // namespace game
