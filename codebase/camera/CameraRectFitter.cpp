#include "codebase/camera/CameraRectFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/math/Geometry.h"

namespace codebase::CameraRectFitter {

using engine::Camera;
using engine::Vec3;

namespace {

// The camera's pose: points are read in its own axes, relative to its position.
struct View {
    Vec3 position, right, up, forward;

    explicit View(const Camera& camera)
        : position(camera.transform().Position()),
          right(camera.transform().Right()),
          up(camera.transform().Up()),
          forward(camera.transform().Forward()) {}
    Vec3 ToLocal(Vec3 p) const {
        Vec3 d = p - position;
        return {Vec3::Dot(d, right), Vec3::Dot(d, up), Vec3::Dot(d, forward)};
    }
    Vec3 ToWorldOffset(Vec3 local) const {
        return right * local.x + up * local.y + forward * local.z;
    }
};

// The area in the camera's viewport terms (0 to 1 across its pixel rect).
struct ViewportArea {
    float x0, y0, x1, y1;
};

ViewportArea ToViewport(const Camera& camera, engine::ScreenRect area) {
    Vec3 low = camera.ScreenToViewportPoint({area.x, area.y, 0});
    Vec3 high = camera.ScreenToViewportPoint({area.x + area.width, area.y + area.height, 0});
    return {low.x, low.y, high.x, high.y};
}

// The index of the point with the largest score; the first one found wins a tie.
template <class Score>
size_t ArgMax(const std::vector<Vec3>& points, Score score) {
    size_t best = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (score(points[i]) > score(points[best])) best = i;
    return best;
}

float Sign(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

void FitOrthographic(Camera& camera, const std::vector<Vec3>& points, ViewportArea area) {
    const View view(camera);
    std::vector<Vec3> local;
    for (Vec3 p : points) local.push_back(view.ToLocal(p));
    const size_t left = ArgMax(local, [](Vec3 p) { return -p.x; });
    const size_t right = ArgMax(local, [](Vec3 p) { return p.x; });
    const size_t down = ArgMax(local, [](Vec3 p) { return -p.y; });
    const size_t up = ArgMax(local, [](Vec3 p) { return p.y; });
    const size_t back = ArgMax(local, [](Vec3 p) { return -p.z; });

    // The world extent the whole view must show so that the points span the area.
    const float width = std::fabs(local[right].x - local[left].x) / (area.x1 - area.x0);
    const float height = std::fabs(local[up].y - local[down].y) / (area.y1 - area.y0);
    const float aspect = camera.Aspect();
    const bool vertical = height >= width / aspect;
    const float size = vertical ? height / 2 : width / 2 / aspect;
    if (size > 0) camera.SetOrthographicSize(size);

    // The points' middle goes where the area's middle is on screen.
    const Vec3 across = (points[left] + points[right]) * 0.5f;
    const Vec3 upDown = (points[up] + points[down]) * 0.5f;
    const Vec3 middle = across - view.up * Vec3::Dot(across - upDown, view.up);
    const Vec3 onCameraPlane =
        middle - view.forward * Vec3::Dot(middle - view.position, view.forward);
    const Vec3 areaMiddle =
        camera.ViewportToWorldPoint({(area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2, 0});
    camera.transform().SetPosition(view.position + (onCameraPlane - areaMiddle));

    const float backDepth = local[back].z;
    if (backDepth < 1)
        camera.transform().SetPosition(camera.transform().Position() -
                                       view.forward * (2 - backDepth));
}

// The offset across the view, at `depth` along it, from which points a and b (given across and
// along the view) sit at equal margins inside the edges of slopes `low` and `high`.
float CentreAcross(float aAcross, float aDepth, float bAcross, float bDepth, float depth, float low,
                   float high) {
    const float da = aDepth - depth, db = bDepth - depth;
    return (aAcross / da + bAcross / db - (low + high)) / (1 / da + 1 / db);
}

// In the camera's axes a point (x, y, z) shows at viewport height 0.5 + y / z / (2 tan(fov/2)):
// each edge of the area is a slope y / z (x / z across). The camera moves to where the lines
// through each extreme point along its edge's slope meet.
void FitPerspective(Camera& camera, const std::vector<Vec3>& points, ViewportArea area) {
    const View view(camera);
    std::vector<Vec3> local;
    for (Vec3 p : points) local.push_back(view.ToLocal(p));
    const float tanV = std::tan(camera.FieldOfView() * engine::Deg2Rad / 2);
    const float tanH = tanV * camera.Aspect();
    const float top = (2 * area.y1 - 1) * tanV, bottom = (2 * area.y0 - 1) * tanV;
    const float left = (2 * area.x0 - 1) * tanH, right = (2 * area.x1 - 1) * tanH;

    // Farthest out past each edge's plane through the camera.
    const Vec3 u = local[ArgMax(local, [top](Vec3 p) { return p.y - top * p.z; })];
    const Vec3 d = local[ArgMax(local, [bottom](Vec3 p) { return bottom * p.z - p.y; })];
    const Vec3 r = local[ArgMax(local, [right](Vec3 p) { return p.x - right * p.z; })];
    const Vec3 l = local[ArgMax(local, [left](Vec3 p) { return left * p.z - p.x; })];

    const float kUp = u.y - top * u.z, kDown = d.y - bottom * d.z;
    const float verticalDepth = (kUp - kDown) / (bottom - top);
    const float kRight = r.x - right * r.z, kLeft = l.x - left * l.z;
    const float horizontalDepth = (kRight - kLeft) / (left - right);

    Vec3 move;
    if (verticalDepth <= horizontalDepth) {
        move.z = verticalDepth;
        move.y = kUp + top * verticalDepth;
        move.x = CentreAcross(l.x, l.z, r.x, r.z, move.z, left, right);
    } else {
        move.z = horizontalDepth;
        move.x = kRight + right * horizontalDepth;
        move.y = CentreAcross(d.y, d.z, u.y, u.z, move.z, bottom, top);
    }
    camera.transform().SetPosition(view.position + view.ToWorldOffset(move));
}

}  // namespace

engine::ScreenRect ScreenRectOf(const engine::RectTransform& area) {
    auto corners = area.WorldCorners();
    engine::Vec2 low(corners[0]), high(corners[0]);
    for (Vec3 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::vector<Vec3> PadPoints(const Camera& camera, std::vector<Vec3> points, engine::Vec2 padding) {
    if (points.empty() || (padding.x == 0 && padding.y == 0)) return points;
    engine::Bounds box(points[0], Vec3::Zero());
    for (Vec3 p : points) box.Encapsulate(p);
    const Vec3 right = camera.transform().Right(), up = camera.transform().Up();
    for (Vec3& p : points) {
        const Vec3 fromCentre = p - box.center;
        p += right * (Sign(Vec3::Dot(fromCentre, right)) * padding.x) +
             up * (Sign(Vec3::Dot(fromCentre, up)) * padding.y);
    }
    return points;
}

void Fit(Camera& camera, std::vector<Vec3> points, engine::Vec2 padding, engine::ScreenRect area) {
    if (points.empty()) return;
    engine::Check(area.width > 0 && area.height > 0, "a camera fits to an area of positive size");
    points = PadPoints(camera, std::move(points), padding);
    // The interface is drawn as a screen overlay, so the area's screen position is current.
    const ViewportArea viewport = ToViewport(camera, area);
    if (camera.Orthographic())
        FitOrthographic(camera, points, viewport);
    else
        FitPerspective(camera, points, viewport);
}

}  // namespace codebase::CameraRectFitter
