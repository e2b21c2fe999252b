/*
 * Runs the arrow's three independent motions: facing from camera events, an endless spin, and
 * height changes on request.
 */
#include "game/board/TileArrow.h"

#include "codebase/container/ServiceLocator.h"
#include "engine/core/Error.h"
#include "engine/tween/TransformTweens.h"
#include "game/play/CameraController.h"

namespace game {

void TileArrow::Init(codebase::ServiceLocator* locator) {
    auto* camera =
        locator
            ? dynamic_cast<CameraController*>(locator->ResolveMonoService(typeid(CameraController)))
            : nullptr;
    // A pooled tile runs Init again, so a camera already followed is not subscribed to twice.
    if (!camera || camera == _camera) return;
    _camera = camera;
    camera->OnCameraRotate.Add(this, &TileArrow::AdjustToCamera);
}

void TileArrow::AdjustToCamera(engine::Vec3 forward) {
    // A vector of almost no length gives no direction to look along, so the present rotation
    // stays.
    if (forward.Length() <= 0.00001f) return;
    transform().SetRotation(engine::Quat::LookRotation(forward));
}

void TileArrow::StartRotate() {
    engine::Check(arrowMesh != nullptr, "TileArrow::StartRotate: the arrow has no mesh");
    EndRotate();
    // Linear easing over a full 360 degrees makes the end of one loop meet the start of the next
    // at the same speed.
    _rotateTween =
        engine::DOTurn(*arrowMesh, engine::Vec3::Right(), 360, SpinSeconds, engine::Space::Self)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
}

void TileArrow::EndRotate() {
    engine::Tweens::Kill(_rotateTween);
}

void TileArrow::SetAltitude(float height, float durationSeconds) {
    engine::Check(arrowPivot != nullptr, "TileArrow::SetAltitude: the arrow has no pivot");
    // Killing the earlier move keeps two tweens from driving the pivot's height at once when stack
    // changes come quickly.
    engine::Tweens::Kill(_altitudeTween);
    _altitudeTween =
        engine::DOMoveY(*arrowPivot, height, durationSeconds).SetEase(engine::Ease::Linear);
}

}  // namespace game
