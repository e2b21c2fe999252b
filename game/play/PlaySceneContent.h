#pragma once
// The game scene's content for play: the board camera on its pivot, the sun, the main canvas
// with the fit area (the part of the screen between the top bar and the bottom buttons, left
// for the board), the event system, and the scene settings of the input handler, the drag
// controller and the camera controller.
#include "engine/scene/Scene.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

struct PlayContent {
    engine::Transform* cameraPivot = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    engine::RectTransform* fitArea = nullptr;
};

// The board camera looks down at this angle, in degrees below the horizon.
inline constexpr float BoardCameraPitch = 57;

// Builds the content and wires it into the services already in `scene` (the board content
// first: the drag controller takes the cell template's material as a cell's normal look).
PlayContent InstallPlayContent(engine::Scene& scene);

}  // namespace game
