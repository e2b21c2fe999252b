#pragma once
// Ready-made tween recipes for interface effects: panel fades, the rising gain text, the coin
// burst that flies to a counter, the win panel's emoji wobble and the tutorial's bounce hint.
// Each returns what it built so callers can chain or kill it. Their cosmetic randomness comes
// from the engine's unseeded generator.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace codebase::TweenExtensions {

// Activates the group's object at alpha 0, stops its tweens and fades it in. It takes presses
// from the start.
engine::Tweener FadeIn(engine::CanvasGroup& group, float duration,
                       std::function<void()> onComplete = {});
// Stops the group's tweens and fades it out; then deactivates its object and calls onComplete.
// From the start of the fade, presses go through it to whatever lies behind.
engine::Tweener FadeOut(engine::CanvasGroup& group, float duration,
                        std::function<void()> onComplete = {});
// Shows `text` at the world `position`, then over `duration` fades it out while it rises
// `distance` units, all after `delay`.
engine::Sequence PlayGain(engine::Text& label, const std::string& text, engine::Vec3 position,
                          float distance, float duration, engine::Ease ease, float delay);
// `count` pooled copies of `imageTemplate` burst out around `from` and fly to `to`. `reach`
// runs at every arrival, `firstReach` at the first; each copy goes back to its pool.
engine::Sequence ClaimToPosition2(engine::Image& imageTemplate, engine::Vec3 from, engine::Vec3 to,
                                  int count, std::function<void()> firstReach,
                                  std::function<void()> reach);
// A wobble that plays for ever: it restarts itself each time it completes (1.1 s a round).
engine::Sequence PlayEmojiAnimation(engine::Image& emoji);
// A squash-and-hop hint repeated `jumpCount` times, then a pause, all `loops` times (-1: for
// ever). Killing it puts the object back where and as large as it was.
engine::Sequence PlayJumpAnimation(engine::GameObject& obj, float duration, float jumpAmount,
                                   int jumpCount, int loops, float durationBetweenLoops);

}  // namespace codebase::TweenExtensions
