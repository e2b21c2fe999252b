#pragma once
// The pointing hand of the tutorials, an interface object under the tutorial canvas. Its gesture
// loops until the hand is turned off: the picture fades in at the path's first point, presses
// (scale 0.8), moves through the further points at constant speed, releases, fades out, waits
// 0.1 s, and starts again. Path points come in any PositionSpace and are turned into screen
// points when the gesture is built.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/PositionSpace.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

class TutoHand final : public engine::Behaviour {
public:
    static constexpr float DefaultSeconds = 0.4f;
    static constexpr float PressScale = 0.8f;
    static constexpr float LoopPauseSeconds = 0.1f;

    // Scene settings (the hand template).
    engine::CanvasGroup* fade = nullptr;  // shows or hides the whole hand
    engine::Image* handImage = nullptr;
    engine::Image* HandImage() const { return handImage; }

    void Init(engine::Camera* cam, engine::Canvas* canvas);
    void SetDurations(float fade, float scale, float move);
    void SetDefaultDurations() { SetDurations(DefaultSeconds, DefaultSeconds, DefaultSeconds); }

    void TurnOn();
    void TurnOff();
    void Show(float duration);
    void Hide(float duration);

    void SetTarget(std::vector<engine::Vec3> path, PositionSpace positionSpace);
    void SetTarget(engine::Vec3 position, PositionSpace positionSpace) {
        SetTarget(std::vector<engine::Vec3>{position, position}, positionSpace);
    }
    void SetTarget(engine::Vec3 start, engine::Vec3 end, PositionSpace positionSpace) {
        SetTarget(std::vector<engine::Vec3>{start, end}, positionSpace);
    }

    bool IsGesturing() const { return engine::Tweens::IsActive(_handSequence); }

private:
    void StopGesture();
    void FadeWhole(float alpha, float duration);

    engine::Sequence _handSequence;
    engine::TweenHandle _fadeTween;
    engine::Camera* _camera = nullptr;
    engine::Canvas* _canvas = nullptr;
    float _fadeDuration = DefaultSeconds, _scaleDuration = DefaultSeconds,
          _moveDuration = DefaultSeconds;
};

}  // namespace game
