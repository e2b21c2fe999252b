/*
 * Converts points between world, viewport and screen space, and keeps the list of attached cameras
 * that Main searches. A world point goes through the inverse of the camera's pose into view space
 * and is then scaled by the view's half height at its depth; the way back undoes those steps.
 * Screen conversions add the pixel rect on top. For points, the two projections differ only in
 * HalfHeightAt.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneManager.h"

namespace engine {

std::vector<Camera*>& Camera::Registry() {
    static auto* registry = new std::vector<Camera*>();
    return *registry;
}

void Camera::OnAttached() {
    Registry().push_back(this);
}

// Takes the pointer out again so that Main never walks over a dead camera; one that was never
// attached removes nothing.
Camera::~Camera() {
    std::erase(Registry(), this);
}

Camera* Camera::Main() {
    Scene* scene = SceneManager::Active();
    if (!scene) return nullptr;
    for (Camera* camera : Registry()) {
        GameObject& owner = camera->gameObject();
        // The registry spans every scene, so the owner's scene has to be compared with the active
        // one.
        if (camera->_isMain && !camera->IsDestroying() && &owner.scene() == scene &&
            owner.ActiveInHierarchy())
            return camera;
    }
    return nullptr;
}

void Camera::SetOrthographicSize(float halfHeight) {
    Check(halfHeight > 0, "a camera's orthographic size must be positive");
    _orthographicSize = halfHeight;
}

void Camera::SetFieldOfView(float degrees) {
    Check(degrees > 0 && degrees < 180, "a camera's field of view lies between 0 and 180 degrees");
    _fieldOfView = degrees;
}

ScreenRect Camera::PixelRect() const {
    if (_pixelRect) return *_pixelRect;
    // Read from Screen at each call, so a camera without its own rect follows a change of screen
    // size.
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Camera::SetPixelRect(ScreenRect rect) {
    Check(rect.width > 0 && rect.height > 0, "a camera's pixel rect needs a positive size");
    _pixelRect = rect;
}

float Camera::Aspect() const {
    ScreenRect rect = PixelRect();
    return rect.width / rect.height;
}

Mat4 Camera::ProjectionMatrix() const {
    // The clip plane setters accept any distance, so one can be moved before the other; the pair
    // is checked here, where it is used.
    Check(_farClipPlane > _nearClipPlane, "a camera's far clip plane must lie beyond its near one");
    if (_orthographic)
        return Mat4::Orthographic(_orthographicSize, Aspect(), _nearClipPlane, _farClipPlane);
    Check(_nearClipPlane > 0, "a perspective camera's near clip plane must be in front of it");
    return Mat4::Perspective(_fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
}

Mat4 Camera::WorldToCameraMatrix() const {
    // The right factor acts first: the camera's position moves to the origin, then its rotation is
    // undone.
    return Mat4::Rotate(transform().Rotation().Inverse()) *
           Mat4::Translate(-transform().Position());
}

Mat4 Camera::CameraToWorldMatrix() const {
    return Mat4::TRS(transform().Position(), transform().Rotation(), Vec3::One());
}

// With a 60 degree field of view, depth 10 gives 10 * tan(30 degrees), about 5.77. A negative
// depth gives a negative half height in perspective, which mirrors points behind the camera; the z
// that is passed on tells them apart.
float Camera::HalfHeightAt(float depth) const {
    if (_orthographic) return _orthographicSize;
    return depth * std::tan(_fieldOfView * Deg2Rad * 0.5f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float halfHeight = HalfHeightAt(view.z);
    // A point in the camera's own plane has no perspective image; keep the numbers finite.
    if (std::fabs(halfHeight) < 1e-12f) halfHeight = std::copysign(1e-12f, halfHeight);
    float halfWidth = halfHeight * Aspect();
    // With an orthographic size of 5, a view-space y of 2.5 becomes 0.5 + 0.5 * 2.5 / 5 = 0.75.
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight, view.z};
}

Vec3 Camera::ViewportToCameraSpace(Vec3 viewport) const {
    float halfHeight = HalfHeightAt(viewport.z);
    return {(viewport.x * 2 - 1) * halfHeight * Aspect(), (viewport.y * 2 - 1) * halfHeight,
            viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return CameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraSpace(viewport));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    ScreenRect rect = PixelRect();
    // In a rect starting at x 100 and 200 wide, pixel 150 maps to 0.25; pixels outside the rect
    // fall outside 0 to 1.
    return {(screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    ScreenRect rect = PixelRect();
    return {rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    Vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
    // Perspective rays fan out from the camera's position, and a point at depth 1 gives the
    // direction whatever the near plane is. Orthographic rays are parallel, so only their origins
    // differ.
    Vec3 direction =
        _orthographic ? transform().Forward()
                      : ViewportToWorldPoint({viewport.x, viewport.y, 1}) - transform().Position();
    return Ray(origin, direction);
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
