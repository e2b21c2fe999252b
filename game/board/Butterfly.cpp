/*
 * Drives both wings with one endless tween sequence, whose handle is kept so that a restart or a
 * stop can kill it.
 */
#include "game/board/Butterfly.h"

#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {

engine::Vec3 Swing(float degrees) {
    return {0, 0, degrees};
}

}  // namespace

void Butterfly::StartFly(engine::Vec3 direction) {
    engine::Check(wing1 && wing2, "Butterfly::StartFly: the butterfly has no wings");
    engine::Tweens::Kill(_flySequence);
    transform().LookAt(transform().Position() + direction, engine::Vec3::Up());
    wing1->SetLocalEulerAngles(Swing(-WingAngle));
    wing2->SetLocalEulerAngles(Swing(WingAngle));
    // The wings mirror each other: wing1 turns from -75 to 75 degrees in the first 0.2 s and back
    // in the next 0.2 s, while wing2 does the opposite. Each loop ends in the pose set just above,
    // so the beat repeats without a jump.
    _flySequence =
        engine::Tweens::NewSequence()
            .Insert(0, engine::DOLocalRotate(*wing1, Swing(WingAngle), SwingDuration))
            .Insert(0, engine::DOLocalRotate(*wing2, Swing(-WingAngle), SwingDuration))
            .Insert(SwingDuration, engine::DOLocalRotate(*wing1, Swing(-WingAngle), SwingDuration)
                                       .SetEase(engine::Ease::InQuad))
            .Insert(SwingDuration, engine::DOLocalRotate(*wing2, Swing(WingAngle), SwingDuration)
                                       .SetEase(engine::Ease::InQuad))
            .SetLoops(-1)
            .BindTo(Life());
}

void Butterfly::StopFly() {
    engine::Tweens::Kill(_flySequence);
    if (wing1) engine::Tweens::KillByTarget(&wing1->gameObject());
    if (wing2) engine::Tweens::KillByTarget(&wing2->gameObject());
}

void Butterfly::SetColor(engine::Color color) {
    // A wing without a renderer is skipped, so a partly set up butterfly can still be tinted.
    for (engine::MeshRenderer* wing : {wing1Renderer, wing2Renderer})
        if (wing) wing->GetMaterial()->color = color;
}

}  // namespace game
