/*
 * Frames the board after each new level starts and turns the view half way round it on request.
 * Fit gathers the cell positions and the tops of threshold-high stacks, centres the pivot on the
 * cells, then fits the camera to a screen area that shrinks when the tops would leave the picture.
 * A turn keeps the game paused from its start until its tween completes, and passes the view's
 * heading to listeners on each update.
 */
#include "game/play/CameraController.h"

#include <vector>

#include "codebase/camera/CameraRectFitter.h"
#include "codebase/container/ServiceLocator.h"
#include "engine/core/Error.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "game/board/HexTileBase.h"
#include "game/play/FlatForward.h"
#include "game/spawn/HexTileManager.h"
#include "game/ui/RotateButton.h"

namespace game {

void CameraController::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    if (rotateButton) rotateButton->Init(*Locator());
}

void CameraController::HandleAfterNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleAfterNewGame(std::move(level));
    Fit();
}

namespace {

// Keeps the middle in place: x 0 and width 1000 at scale 0.5 give x 250 and width 500.
engine::ScreenRect ShrunkAboutCentre(engine::ScreenRect area, float scale) {
    const float width = area.width * scale, height = area.height * scale;
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

// A point level with or behind the camera (z of 0 or less) fails even if its projected x and y
// land inside the picture. A point exactly on the edge counts as inside.
bool InPicture(const engine::Camera& camera, const std::vector<engine::Vec3>& points) {
    const engine::ScreenRect picture = camera.PixelRect();
    for (engine::Vec3 p : points) {
        const engine::Vec3 s = camera.WorldToScreenPoint(p);
        if (s.z <= 0 || s.x < picture.x || s.y < picture.y || s.x > picture.x + picture.width ||
            s.y > picture.y + picture.height)
            return false;
    }
    return true;
}

}  // namespace

void CameraController::Fit() {
    engine::Check(cameraPivot && mainCamera && mainCanvas && fitArea,
                  "CameraController: the pivot, camera, canvas and fit area are scene settings");
    const float tallest =
        static_cast<float>(_boardController->ClaimThreshold()) * HexTileManager::TileHeight;
    std::vector<engine::Vec3> points, stackTops;
    for (const HexTileBase* tileBase : _gridService->TileBaseList()) {
        points.push_back(tileBase->Cell()->Position());
        stackTops.push_back(tileBase->placePoint->Position() + engine::Vec3::Up() * tallest);
    }
    // With no cells the pivot and camera stay as they are, yet the fit area is still hidden and
    // OnCameraFit still raised.
    if (!points.empty()) {
        engine::Bounds box(points[0], engine::Vec3::Zero());
        for (engine::Vec3 p : points) box.Encapsulate(p);
        // The camera is a child of the pivot, so the pivot moves first; moving it after the fit
        // would shift the fitted view.
        cameraPivot->SetPosition(box.center);
    }
    mainCanvas->Refresh();
    FitKeepingStacksInPicture(points, stackTops,
                              codebase::CameraRectFitter::ScreenRectOf(*fitArea));
    fitArea->gameObject().SetActive(false);
    OnCameraFit.Raise();
}

// A tall stack on a side cell of a wide board leans out past the screen's edge, the more so the
// nearer it stands to the camera; the stacks' tops get the same margin as the cells.
void CameraController::FitKeepingStacksInPicture(const std::vector<engine::Vec3>& cells,
                                                 const std::vector<engine::Vec3>& stackTops,
                                                 engine::ScreenRect area) {
    const engine::Vec2 padding{_cameraPaddingX, _cameraPaddingY};
    // Each call moves the real camera, so the view is left at the last scale tried, whether or not
    // it fitted.
    auto fitsAt = [&](float scale) {
        codebase::CameraRectFitter::Fit(*mainCamera, cells, padding,
                                        ShrunkAboutCentre(area, scale));
        return InPicture(*mainCamera,
                         codebase::CameraRectFitter::PadPoints(*mainCamera, stackTops, padding));
    };
    if (cells.empty() || fitsAt(1)) return;
    float fits = MinAreaScale, fails = 1;
    // If 0.75 fits, 0.875 is tried next, otherwise 0.625; twelve halvings leave a gap of about
    // 0.0001. The lower bound itself is not tested, so it is the result when no tried scale fits.
    for (int step = 0; step < 12; ++step) {
        const float middle = (fits + fails) / 2;
        (fitsAt(middle) ? fits : fails) = middle;
    }
    // The last step may have failed, so the camera is fitted again at the best scale found.
    fitsAt(fits);
}

void CameraController::RotateCamera() {
    if (_isRotating) return;
    OnCameraRotateClicked.Raise();
    _isRotating = true;
    _gameManager->Pause();
    engine::DOTurn(*cameraPivot, engine::Vec3::Up(), 180, RotateSeconds)
        .BindTo(Life())
        .OnUpdate([this] { OnCameraRotate.Raise(FlatForward(mainCamera->transform())); })
        .OnComplete([this] {
            _gameManager->Resume();
            _isRotating = false;
        });
}

}  // namespace game
