#pragma once
// The root of a user interface drawn over the screen. Its space is the screen itself: world
// positions of the elements below a root canvas are screen pixels with the origin at the bottom
// left and y up, so code without a camera can turn an element into a screen point (and back).
// Inside, elements are laid out in canvas units: the canvas is the screen divided by its scale
// factor, which fits the reference resolution to the screen, blending between matching the
// width (0) and the height (1) on a logarithmic scale.
//
// A root canvas drives its own RectTransform (size, centred pivot) and its Transform (centred on
// the screen, scaled by the scale factor); keep root canvases under unscaled, unrotated parents.
// It lays itself out for Screen's size when enabled and whenever it finds the size changed: in
// its Update, and whenever the interface is walked in draw order (drawing, pointer hits).
// Canvas::RefreshAll() applies a change at once.
// A canvas below another canvas is an ordinary element of that one. Canvases draw in ascending
// SortOrder, ties in the order they were enabled; the last drawn is on top.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas final : public Behaviour {
public:
    // Screen's size in pixels.
    static Vec2 ScreenSize();
    // Lays every enabled root canvas out for the current screen size.
    static void RefreshAll();
    // Root canvases that are enabled on active objects, in draw order (bottom first), each laid
    // out for the current screen.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The screen-space canvas maps screen points to world points on the z = 0 plane and back.
    static Vec3 ScreenToWorld(Vec2 screenPoint) { return {screenPoint.x, screenPoint.y, 0}; }
    static Vec2 WorldToScreen(Vec3 worldPoint) { return Vec2(worldPoint); }

    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Screen pixels per canvas unit (the root canvas's, for a nested one), for the screen the
    // canvas was last laid out for.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 Size() const { return GetRectTransform().Size(); }
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform() const { return *RectTransform::Of(gameObject()); }
    // Lays a root canvas out for the current screen again.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void OnAttached() override;

private:
    float OwnScaleFactor() const;
    void RefreshIfScreenChanged();

    static inline std::vector<Canvas*> _enabled;  // enable order
    Vec2 _layoutScreen;                           // the screen size of the last layout
    Vec2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
    int _sortOrder = 0;
};

}  // namespace engine
