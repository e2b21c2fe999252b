#pragma once
// Ready-made tweens of interface elements and materials. An element's tweens are keyed on its
// game object (the element, its graphic and its transform are one target) and end with it; a
// material's are keyed on the material.
#include <memory>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

Tweener DOFade(CanvasGroup& group, float alpha, float duration);
Tweener DOFade(Graphic& graphic, float alpha, float duration);
Tweener DOColor(Graphic& graphic, Color end, float duration);
// Anchored position in canvas units; the single-axis moves keep the other axis as it is.
Tweener DOAnchorPos(RectTransform& rect, Vec2 end, float duration);
Tweener DOAnchorPosX(RectTransform& rect, float end, float duration);
Tweener DOAnchorPosY(RectTransform& rect, float end, float duration);
Tweener DOPivotX(RectTransform& rect, float end, float duration);
Tweener DOPivotY(RectTransform& rect, float end, float duration);
Tweener DOValue(Slider& slider, float end, float duration);
// The material's main colour; the tween does nothing once the material has gone.
Tweener DOColor(const std::shared_ptr<Material>& material, Color end, float duration);

}  // namespace engine
