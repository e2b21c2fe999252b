/*
 * Show starts a chain: ShowAnimation fades the label in, its completion calls CloseAnimation, and
 * the end of that slide returns the object to the pool.
 */
#include "codebase/ui/ToastMessage.h"

#include "codebase/pool/Pool.h"
#include "engine/tween/UiTweens.h"

namespace codebase {

void ToastMessage::Show(const std::string& text, float openDuration, float showDuration,
                        float closeDuration) {
    engine::Check(rect && label, "a toast needs its rect and label");
    label->SetText(text);
    _openDuration = openDuration;
    _showDuration = showDuration;
    _closeDuration = closeDuration;
    ShowAnimation();
}

void ToastMessage::ShowAnimation() {
    // A reused toast ended its last run one height lower, so old tweens are stopped and the
    // position reset before the new fade.
    engine::Tweens::KillByTarget(&gameObject());
    engine::Tweens::KillByTarget(&label->gameObject());
    rect->SetAnchoredPosition({0, 0});
    label->SetAlpha(0);
    engine::DOFade(*label, 1, _openDuration).BindTo(Life()).OnComplete([this] {
        CloseAnimation();
    });
}

void ToastMessage::CloseAnimation() {
    // Both tweens share delay and duration; just this one calls Finish, so the toast is recycled
    // once.
    engine::DOAnchorPosY(*rect, -rect->Size().y, _closeDuration)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetDelay(_showDuration)
        .BindTo(Life())
        .OnComplete([this] { Finish(); });
    engine::DOFade(*label, 0, _closeDuration).SetDelay(_showDuration).BindTo(Life());
}

void ToastMessage::Finish() {
    Pool::Recycle(&gameObject());
}

}  // namespace codebase
