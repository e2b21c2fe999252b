/*
 * Fits root canvases to the screen and lists them in drawing order. Enabling, a changed setting or
 * a changed screen size leads to Refresh, which derives the scale from the screen size and then
 * writes the rect and the transform. The static list of enabled canvases, kept by OnEnable and
 * OnDisable, feeds both RefreshAll and RootCanvasesInDrawOrder.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

Vec2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::RefreshAll() {
    // Loops over a copy, so a canvas enabled or disabled during a refresh can't invalidate the
    // iteration.
    for (Canvas* canvas : std::vector<Canvas*>(_enabled)) canvas->Refresh();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _enabled)
        if (canvas->IsRootCanvas()) {
            canvas->RefreshIfScreenChanged();
            roots.push_back(canvas);
        }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->_sortOrder < b->_sortOrder;
    });
    return roots;
}

void Canvas::OnAttached() {
    EnsureRectTransform(gameObject());
}

void Canvas::OnEnable() {
    _enabled.push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    std::erase(_enabled, this);
}

void Canvas::Update() {
    RefreshIfScreenChanged();
}

void Canvas::RefreshIfScreenChanged() {
    if (_layoutScreen != ScreenSize()) Refresh();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    Check(resolution.x > 0 && resolution.y > 0, "a reference resolution must be positive");
    _referenceResolution = resolution;
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = Clamp01(match);
    Refresh();
}

bool Canvas::IsRootCanvas() const {
    Transform* parent = transform().Parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

float Canvas::OwnScaleFactor() const {
    // Blending logarithms lets doubling and halving cancel out: against 1080 x 1920, a 2160 x 960
    // screen gives 1 and -1, so match 0.5 yields 2^0 = 1, while match 0 yields 2.
    float logWidth = std::log2(_layoutScreen.x / _referenceResolution.x);
    float logHeight = std::log2(_layoutScreen.y / _referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, _matchWidthOrHeight));
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (auto* above = t->gameObject().GetComponent<Canvas>()) root = above;
    return root->OwnScaleFactor();
}

void Canvas::Refresh() {
    // Recorded before the root test, so a nested canvas doesn't count as out of date on every
    // Update, and before OwnScaleFactor, which reads it.
    _layoutScreen = ScreenSize();
    if (!IsRootCanvas()) return;
    float scale = OwnScaleFactor();
    RectTransform& rect = GetRectTransform();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(_layoutScreen / scale);
    transform().SetRotation(Quat::Identity());
    transform().SetLocalScale({scale, scale, scale});
    transform().SetPosition(ScreenToWorld(_layoutScreen * 0.5f));
}

}  // namespace engine
