#pragma once
// Colour and fade tweens for whatever holds a colour or an alpha (materials, images, texts,
// canvas groups): the owner passes its accessors and its own identity as the target key, so
// KillByTarget(owner) stops them. Channels move linearly per channel; a fade touches only alpha.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

inline Tweener DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration, const void* key) {
    return Tweens::To(std::move(getter), std::move(setter), end, duration).SetTarget(key);
}

// The alpha of a colour; every write re-reads the colour and replaces its alpha only.
inline Tweener DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                      float duration, const void* key) {
    return Tweens::ToComponent(std::move(getter), std::move(setter), 3, alpha, duration)
        .SetTarget(key);
}

// A plain alpha value (a canvas group's).
inline Tweener DOFade(std::function<float()> getter, std::function<void(float)> setter, float alpha,
                      float duration, const void* key) {
    return Tweens::To(std::move(getter), std::move(setter), alpha, duration).SetTarget(key);
}

}  // namespace engine
