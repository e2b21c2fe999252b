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

void CameraController::Fit() {
    engine::Check(cameraPivot && mainCamera && mainCanvas && fitArea,
                  "CameraController: the pivot, camera, canvas and fit area are scene settings");
    std::vector<engine::Vec3> points;
    for (const HexTileBase* tileBase : _gridService->TileBaseList())
        points.push_back(tileBase->Cell()->Position());
    if (!points.empty()) {
        engine::Bounds box(points[0], engine::Vec3::Zero());
        for (engine::Vec3 p : points) box.Encapsulate(p);
        cameraPivot->SetPosition(box.center);
    }
    mainCanvas->Refresh();
    codebase::CameraRectFitter::Fit(*mainCamera, std::move(points),
                                    {_cameraPaddingX, _cameraPaddingY},
                                    codebase::CameraRectFitter::ScreenRectOf(*fitArea));
    fitArea->gameObject().SetActive(false);
    OnCameraFit.Raise();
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
