#pragma once
// A camera looks along its object's +z (position and rotation; the object's scale is ignored).
// It maps world points to screen pixels (origin at the bottom left, y up) and to viewport
// coordinates (0 to 1 across its pixel rect), and back. The z of a screen or viewport point is
// the distance along the camera's forward in world units. Main() is the camera the game draws
// the board with and picks through.
#include <optional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Matrix.h"
#include "engine/scene/Component.h"

namespace engine {

// A rectangle of the screen in pixels; x and y are its bottom-left corner.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
public:
    ~Camera() override;

    // The first camera marked main, in creation order, that is live and on an active object of
    // the current scene; null when there is none.
    static Camera* Main();
    bool IsMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // A ray from the near plane through the point (its z is ignored): from the camera's
    // position for a perspective camera, along the forward for an orthographic one.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // View space to clip space, depth in [-1, 1] between the clip planes.
    Mat4 ProjectionMatrix() const;
    // World space to view space: the inverse of the camera's pose; view space is left-handed
    // with +z forward like the world, so there is no axis flip.
    Mat4 WorldToCameraMatrix() const;
    Mat4 CameraToWorldMatrix() const;

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in world units, for an orthographic camera.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    // The vertical field of view in degrees, for a perspective camera.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _nearClipPlane; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }

    // The part of the screen the camera draws into; the whole screen unless one was set.
    ScreenRect PixelRect() const;
    void SetPixelRect(ScreenRect rect);
    void ResetPixelRect() { _pixelRect.reset(); }
    // Width over height of the pixel rect.
    float Aspect() const;

protected:
    void OnAttached() override;

private:
    // Half the height of the view's cross-section at `depth` along the forward.
    float HalfHeightAt(float depth) const;
    Vec3 ViewportToCameraSpace(Vec3 viewport) const;

    // Never destroyed, so a scene still loaded at exit can unregister.
    static std::vector<Camera*>& Registry();  // creation order

    bool _isMain = false;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _fieldOfView = 60;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000;
    std::optional<ScreenRect> _pixelRect;
};

}  // namespace engine
