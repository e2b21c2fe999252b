#pragma once
// The spaces a tutorial can give a point in, and the conversions between them through the board
// camera and the tutorial's interface canvas:
//   World    the scene, through the camera's projection;
//   Screen   pixels, origin at the bottom left, y up (the pointer's space, and the world space of
//            the elements under a root canvas);
//   Canvas   canvas units (1080 x 1920 reference), origin at the canvas's bottom left, y up;
//   Viewport 0 to 1 across the camera's pixel rect, origin at the bottom left;
//   Pixel    pixels as an image of the screen reads them: origin at the top left, y down.
// The z of a screen, viewport or pixel point is the distance in front of the camera, as the
// camera gives it; canvas points keep theirs.
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

enum class PositionSpace { World = 0, Screen = 1, Canvas = 2, Viewport = 3, Pixel = 4 };

namespace PositionSpaces {

// Both needs are checked: World and Viewport need the camera, Canvas the canvas.
engine::Vec3 ToScreen(engine::Vec3 point, PositionSpace space, const engine::Camera* camera,
                      const engine::Canvas* canvas);
engine::Vec3 FromScreen(engine::Vec3 screen, PositionSpace space, const engine::Camera* camera,
                        const engine::Canvas* canvas);
inline engine::Vec3 Convert(engine::Vec3 point, PositionSpace from, PositionSpace to,
                            const engine::Camera* camera, const engine::Canvas* canvas) {
    return from == to ? point
                      : FromScreen(ToScreen(point, from, camera, canvas), to, camera, canvas);
}

}  // namespace PositionSpaces
}  // namespace game
