#pragma once
// The order in which the interface is drawn, shared by the renderer and the pointer: root
// canvases by sort order, and inside each canvas its hierarchy depth first, parents before
// children and siblings in order, so later siblings and deeper children lie on top. Only active
// objects and enabled graphics take part. What the canvas groups on the way down give each
// graphic (alpha, raycast blocking) is worked out once on the way down.
#include <functional>

#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct GraphicInDrawOrder {
    Graphic& graphic;
    Canvas& canvas;       // the root canvas it is drawn on
    float groupAlpha;     // product of the canvas groups' alphas above it
    bool blocksRaycasts;  // every canvas group above it blocks raycasts
};

// Calls visit for every drawn graphic, bottom first.
void ForEachGraphicInDrawOrder(const std::function<void(const GraphicInDrawOrder&)>& visit);

// The topmost graphic at `screenPoint` that takes the pointer: a raycast target, not under a
// group that lets raycasts through. Null when the pointer is over no such graphic.
Graphic* RaycastTopGraphic(Vec2 screenPoint);

}  // namespace engine
