#include "game/ui/TopToast.h"

#include "engine/tween/UiTweens.h"

namespace game {

// Its pivot sits one height below it: at pivot y -1 the banner lies just above the holder, at
// pivot y 1 just below it.
void TopToast::ShowAnimation() {
    engine::Tweens::KillByTarget(&gameObject());
    label->SetColor(engine::Color::White());
    rect->StretchToParent();
    rect->SetAnchoredPosition({0, 0});
    rect->SetPivot({0.5f, -1});
    rect->SetSizeDelta({Height, Height});
    engine::Tweens::NewSequence()
        .Append(engine::DOPivotY(*rect, 1, SlideSeconds).SetEase(engine::Ease::Linear))
        .AppendInterval(StaySeconds)
        .AppendCallback([this] { CloseAnimation(); })
        .SetUpdate(true)
        .SetTarget(&gameObject())
        .BindTo(Life());
}

void TopToast::CloseAnimation() {
    engine::DOPivotY(*rect, -1, SlideSeconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .BindTo(Life())
        .OnComplete([this] { Finish(); });
}

}  // namespace game
