/*
 * Converts points between the tutorial's position spaces by way of screen pixels, so each space
 * needs just one conversion in each direction rather than one for every pair. ToScreen and
 * FromScreen are inverses case by case and must be changed together. The camera and the canvas are
 * checked only in the cases that use them, so a caller may pass null for the one its space does
 * not need.
 */
#include "game/tutorial/PositionSpace.h"

#include "engine/core/Error.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace game::PositionSpaces {

namespace {

const engine::Camera& NeedCamera(const engine::Camera* camera) {
    engine::Check(camera != nullptr, "a world or viewport point needs the tutorial's camera");
    return *camera;
}

// FromScreen divides by this factor, so it must not be zero.
float CanvasScale(const engine::Canvas* canvas) {
    engine::Check(canvas != nullptr, "a canvas point needs the tutorial's canvas");
    return canvas->ScaleFactor();
}

}  // namespace

engine::Vec3 ToScreen(engine::Vec3 point, PositionSpace space, const engine::Camera* camera,
                      const engine::Canvas* canvas) {
    switch (space) {
        case PositionSpace::World:
            return NeedCamera(camera).WorldToScreenPoint(point);
        case PositionSpace::Screen:
            return point;
        case PositionSpace::Canvas: {
            // At a scale factor of 0.5, canvas point (200, 100) becomes screen point (100, 50); z
            // is not scaled.
            float scale = CanvasScale(canvas);
            return {point.x * scale, point.y * scale, point.z};
        }
        case PositionSpace::Viewport:
            return NeedCamera(camera).ViewportToScreenPoint(point);
        case PositionSpace::Pixel:
            // The flip is its own inverse: on a screen 1920 pixels high, y 100 becomes 1820, and
            // FromScreen turns 1820 back into 100.
            return {point.x, static_cast<float>(engine::Screen::Height()) - point.y, point.z};
    }
    // Reached only by a value cast from outside the enum, as each named space returns above.
    throw engine::ProgrammingError("no such position space");
}

engine::Vec3 FromScreen(engine::Vec3 screen, PositionSpace space, const engine::Camera* camera,
                        const engine::Canvas* canvas) {
    switch (space) {
        case PositionSpace::World:
            return NeedCamera(camera).ScreenToWorldPoint(screen);
        case PositionSpace::Screen:
            return screen;
        case PositionSpace::Canvas: {
            float scale = CanvasScale(canvas);
            return {screen.x / scale, screen.y / scale, screen.z};
        }
        case PositionSpace::Viewport:
            return NeedCamera(camera).ScreenToViewportPoint(screen);
        case PositionSpace::Pixel:
            return {screen.x, static_cast<float>(engine::Screen::Height()) - screen.y, screen.z};
    }
    throw engine::ProgrammingError("no such position space");
}

}  // namespace game::PositionSpaces
