/*
 * Builds and controls the looping gesture of the tutorial hand. SetTarget turns a path into screen
 * points and a tween sequence that restarts itself, and TurnOff kills it. Two opacities work side
 * by side: the gesture animates the picture's own colour, while Show and Hide fade the group
 * around it, so a touch can hide the hand without disturbing the loop.
 */
#include "game/tutorial/TutoHand.h"

#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace game {

void TutoHand::Init(engine::Camera* cam, engine::Canvas* canvas) {
    _camera = cam;
    _canvas = canvas;
    SetDefaultDurations();
}

void TutoHand::SetDurations(float fade, float scale, float move) {
    _fadeDuration = fade;
    _scaleDuration = scale;
    _moveDuration = move;
}

// A gesture may be killed in mid-press at scale 0.8, so the scale is put back to 1 for whatever
// comes next.
void TutoHand::StopGesture() {
    engine::Tweens::Kill(_handSequence);
    _handSequence = engine::Sequence();
    transform().SetLocalScale(engine::Vec3::One());
}

void TutoHand::TurnOn() {
    StopGesture();
    handImage->gameObject().SetActive(true);
}

void TutoHand::TurnOff() {
    StopGesture();
    handImage->gameObject().SetActive(false);
}

void TutoHand::FadeWhole(float alpha, float duration) {
    // Without this, a Hide and a Show in quick succession would both drive the same alpha.
    engine::Tweens::Kill(_fadeTween);
    _fadeTween = engine::DOFade(*fade, alpha, duration).BindTo(Life());
}

void TutoHand::Show(float duration) {
    FadeWhole(1, duration);
}
void TutoHand::Hide(float duration) {
    FadeWhole(0, duration);
}

void TutoHand::SetTarget(std::vector<engine::Vec3> path, PositionSpace positionSpace) {
    engine::Check(!path.empty(), "the hand needs a path of at least one point");
    TurnOn();
    // An earlier touch may have left the group faded out or fading, which would make the new
    // gesture invisible.
    engine::Tweens::Kill(_fadeTween);
    fade->SetAlpha(1);
    handImage->SetColor(engine::Color::White().WithAlpha(0));
    std::vector<engine::Vec3> screen;
    for (engine::Vec3 point : path) {
        engine::Vec3 s = PositionSpaces::ToScreen(point, positionSpace, _camera, _canvas);
        // The converted z can be a distance from the camera, which means nothing to an interface
        // object, so it is dropped.
        screen.push_back({s.x, s.y, 0});
    }
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // Part of the sequence, so every loop starts again from the first point with an invisible
    // picture.
    sequence.AppendCallback([this, first = screen.front()] {
        transform().SetPosition(first);
        handImage->SetColor(engine::Color::White().WithAlpha(0));
    });
    sequence.Append(engine::DOFade(*handImage, 1, _fadeDuration));
    sequence.Append(engine::DOScale(transform(), PressScale, _scaleDuration));
    // Each segment takes _moveDuration whatever its length. With two points and the 0.4 s
    // defaults, one loop is five steps of 0.4 s plus the 0.1 s pause, 2.1 s in all. A single point
    // gives no move.
    for (size_t i = 1; i < screen.size(); ++i)
        sequence.Append(
            engine::DOMove(transform(), screen[i], _moveDuration).SetEase(engine::Ease::Linear));
    sequence.Append(engine::DOScale(transform(), 1, _scaleDuration));
    sequence.Append(engine::DOFade(*handImage, 0, _fadeDuration));
    sequence.AppendInterval(LoopPauseSeconds);
    // A finished sequence has to stay alive for the Restart in OnComplete; BindTo ties the endless
    // loop to the hand's life.
    sequence.SetAutoKill(false).SetTarget(&gameObject()).BindTo(Life());
    engine::TweenHandle handle = sequence;
    sequence.OnComplete([handle] { engine::Tweens::Restart(handle); });
    _handSequence = sequence;
}

}  // namespace game
