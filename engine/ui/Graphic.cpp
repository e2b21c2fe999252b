#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

Canvas* Graphic::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::EffectiveColor() const {
    return _color.WithAlpha(_color.a * CanvasGroup::EffectiveAlpha(gameObject()));
}

}  // namespace engine
