#pragma once
// The order in which the interface is drawn, shared by the renderer and the pointer: root
// canvases by sort order, and inside each canvas its hierarchy depth first, parents before
// children and siblings in order, so later siblings and deeper children lie on top. Only active
// objects and enabled graphics take part. Everything a graphic needs from above it (what the
// canvas groups give it, its world matrix, its rect) is worked out once on the way down.
#include <functional>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct GraphicInDrawOrder {
    Graphic& graphic;
    Canvas& canvas;            // the root canvas it is drawn on
    float groupAlpha;          // product of the canvas groups' alphas above it
    bool blocksRaycasts;       // every canvas group above it blocks raycasts
    const Mat4& localToWorld;  // its transform's; world space is the screen in pixels
    Rect rect;                 // its RectTransform's rect, in its own space
};

// Calls visit for every drawn graphic, bottom first.
void ForEachGraphicInDrawOrder(const std::function<void(const GraphicInDrawOrder&)>& visit);

// The topmost graphic at `screenPoint` that takes the pointer: a raycast target, not under a
// group that lets raycasts through. Null when the pointer is over no such graphic.
Graphic* RaycastTopGraphic(Vec2 screenPoint);

}  // namespace engine
