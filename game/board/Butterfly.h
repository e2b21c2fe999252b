#pragma once
// The flying butterfly a claimed butterfly tile turns into: it faces where it flies and beats
// its wings until it is stopped.
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class Butterfly : public engine::Behaviour {
public:
    static constexpr float WingAngle = 75;        // degrees either side of flat
    static constexpr float SwingDuration = 0.2f;  // seconds of one half-beat

    // Scene settings (the butterfly template). The wings hinge about their local z.
    engine::Transform* wing1 = nullptr;
    engine::Transform* wing2 = nullptr;
    engine::MeshRenderer* wing1Renderer = nullptr;
    engine::MeshRenderer* wing2Renderer = nullptr;

    // Faces its own position plus `direction` and beats: up in 0.2 s, down in 0.2 s, for ever.
    void StartFly(engine::Vec3 direction);
    // Stops the beat and every other animation of the wings.
    void StopFly();
    void SetColor(engine::Color color);

private:
    engine::TweenHandle _flySequence;
};

}  // namespace game
