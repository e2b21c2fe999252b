/*
 * Update turns keys and buttons into state, the zoom flags and the list of held directions, and
 * FixedUpdate applies that state to the camera. Input is thus read once a frame, while speed
 * depends on the physics step.
 */
#include "editor/LevelEditorCameraController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Input.h"
#include "engine/ui/InputField.h"

namespace editor {

namespace {

using engine::Key;
using engine::Vec3;

const std::pair<Key, Vec3> MoveKeys[] = {{Key::W, Vec3::Forward()},
                                         {Key::S, Vec3::Back()},
                                         {Key::A, Vec3::Left()},
                                         {Key::D, Vec3::Right()}};

}  // namespace

float LevelEditorCameraController::Zoom() const {
    return mainCamera->Orthographic() ? mainCamera->OrthographicSize() : mainCamera->FieldOfView();
}

void LevelEditorCameraController::SetZoom(float zoom) {
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (mainCamera->Orthographic())
        mainCamera->SetOrthographicSize(zoom);
    else
        mainCamera->SetFieldOfView(zoom);
}

void LevelEditorCameraController::StartZoomIn() {
    _zoomIn = true;
}
void LevelEditorCameraController::StartZoomOut() {
    _zoomOut = true;
}
void LevelEditorCameraController::EndZoom() {
    // Any release clears both flags, so letting go of one zoom control also stops the other.
    _zoomIn = _zoomOut = false;
}

void LevelEditorCameraController::FollowButton(engine::Selectable* button, bool& held,
                                               bool zoomIn) {
    // The pointer's release counts in its own frame, whichever of us updates first.
    bool pressed = button && button->IsPressed() && !engine::Input::PointerUp();
    // Acts on changes only. If an idle button called EndZoom in each frame, it would cancel a zoom
    // started with the arrow keys.
    if (pressed && !held) zoomIn ? StartZoomIn() : StartZoomOut();
    if (!pressed && held) EndZoom();
    held = pressed;
}

void LevelEditorCameraController::Update() {
    using engine::Input;
    FollowButton(zoomInButton.Get(), _zoomInButtonHeld, true);
    FollowButton(zoomOutButton.Get(), _zoomOutButtonHeld, false);
    // Releases always count, so a key held into a text field does not stay held.
    for (const auto& [key, direction] : MoveKeys)
        if (Input::KeyUp(key))
            if (auto it = std::find(_directions.begin(), _directions.end(), direction);
                it != _directions.end())
                _directions.erase(it);
    if (Input::KeyUp(Key::Up) || Input::KeyUp(Key::Down)) EndZoom();
    // Skips new presses only; the releases above have already been handled.
    if (engine::InputField::AnyFocused()) return;
    if (Input::KeyDown(Key::Up)) StartZoomIn();
    if (Input::KeyDown(Key::Down)) StartZoomOut();
    for (const auto& [key, direction] : MoveKeys)
        if (Input::KeyDown(key)) _directions.push_back(direction);
}

void LevelEditorCameraController::FixedUpdate() {
    if (!mainCamera) return;
    // A smaller size or field of view shows less, so zooming in subtracts. With both flags set,
    // zooming in wins.
    if (_zoomIn || _zoomOut) SetZoom(Zoom() + (_zoomIn ? -ButtonZoomSpeed : ButtonZoomSpeed));
    if (_directions.empty()) return;
    Vec3 sum = Vec3::Zero();
    for (Vec3 direction : _directions) sum = sum + direction;
    // W and D sum to (1, 0, 1), which is normalised to about 0.71 on each axis and then moves 0.14
    // on each, 0.2 in all. W and S cancel out, and a zero sum has no direction to normalise.
    Vec3 step = sum.SqrMagnitude() > 0 ? sum.Normalized() * MoveSpeed : Vec3::Zero();
    engine::Transform& camera = mainCamera->transform();
    camera.SetPosition(camera.Position() + step);
}

}  // namespace editor
