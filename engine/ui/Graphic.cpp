/*
 * Checks on attaching that the object holds a single graphic, and computes the canvas and the
 * drawn alpha on each call: tint alpha 0.5 under groups at 0.5 draws at 0.25.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::OnAttached() {
    Check(gameObject().GetComponents<Graphic>().size() == 1,
          "an object carries at most one graphic; put the second one on a child");
    EnsureRectTransform(gameObject());
}

Canvas* Graphic::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::EffectiveColor() const {
    return _color.WithAlpha(_color.a * CanvasGroup::EffectiveAlpha(gameObject()));
}

}  // namespace engine
