#pragma once
// Fits a camera to a set of world points so that they fill one rectangle of the screen (the
// part of the interface left for them), with a margin. The camera keeps its rotation: an
// orthographic camera changes its size and moves in its own plane; a perspective camera keeps
// its field of view too and only moves. The orientation is automatic: the points are fitted to
// the rectangle's height or to its width, whichever binds.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace codebase::CameraRectFitter {

// The screen rectangle of `area`, an element of a screen-overlay canvas, in pixels.
engine::ScreenRect ScreenRectOf(const engine::RectTransform& area);

// Moves the points outward from their box's centre, by `padding.x` along the camera's right
// and `padding.y` along its up axis (each point by the sign of its side; none on the centre
// line), then fits the camera so that the padded points touch the two binding edges of `area`
// and are centred in it the other way. `area` must lie inside the camera's pixel rect.
void Fit(engine::Camera& camera, std::vector<engine::Vec3> points, engine::Vec2 padding,
         engine::ScreenRect area);

// The points moved outward as Fit moves them.
std::vector<engine::Vec3> PadPoints(const engine::Camera& camera, std::vector<engine::Vec3> points,
                                    engine::Vec2 padding);

}  // namespace codebase::CameraRectFitter
