#pragma once
// The editor's free camera. W, S, A and D move it forward (+z), back, left and right, at the same
// speed in every direction, diagonals included; the Up and Down arrows, or holding the on-screen
// zoom buttons, zoom in and out, between MinZoom and MaxZoom. Keys wait while a text field has
// the keyboard. Moves and zoom steps run in the physics step.
#include <vector>

#include "codebase/container/BaseMonoService.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace editor {

class LevelEditorCameraController final : public codebase::BaseMonoService {
public:
    static constexpr float MinZoom = 3;
    static constexpr float MaxZoom = 50;
    static constexpr float ButtonZoomSpeed = 0.2f;
    static constexpr float MoveSpeed = 0.2f;

    // Scene settings.
    engine::Camera* mainCamera = nullptr;
    engine::Ref<engine::Selectable> zoomInButton;
    engine::Ref<engine::Selectable> zoomOutButton;

    // The orthographic size, or the field of view of a perspective camera.
    float Zoom() const;
    // Clamped to MinZoom .. MaxZoom.
    void SetZoom(float zoom);
    void StartZoomIn();
    void StartZoomOut();
    void EndZoom();

    void Update() override;
    void FixedUpdate() override;

private:
    void FollowButton(engine::Selectable* button, bool& held, bool zoomIn);

    bool _zoomIn = false;
    bool _zoomOut = false;
    bool _zoomInButtonHeld = false;
    bool _zoomOutButtonHeld = false;
    std::vector<engine::Vec3> _directions;  // one entry per held key
};

}  // namespace editor
