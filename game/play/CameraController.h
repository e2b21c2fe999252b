#pragma once
// Frames the board: at the start of every level the camera's pivot is centred on the board and
// the camera fitted so that every cell, with a margin, fills the part of the screen left for
// the board (the fit area), and a stack as tall as the claim threshold on any cell stays inside
// the picture (the fit area shrinks about its centre as far as that needs). Also turns the view
// half way round the board, pausing the game while it turns and telling the tiles that show a
// direction where the view now looks.
#include <memory>
#include <vector>

#include "codebase/container/Dependency.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/app/GameManager.h"
#include "game/app/GameMonoService.h"
#include "game/board/GridService.h"
#include "game/play/HexTileBoardController.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class RotateButton;

class CameraController : public MyGameMonoService {
public:
    engine::Event<> OnCameraFit;            // after every fit
    engine::Event<> OnCameraRotateClicked;  // a half-turn starts
    // Every update of a half-turn: the camera's forward direction, flattened and normalised.
    engine::Event<engine::Vec3> OnCameraRotate;

    // Scene settings.
    engine::Transform* cameraPivot = nullptr;  // the camera's parent, centred and turned
    engine::Camera* mainCamera = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    engine::RectTransform* fitArea = nullptr;  // on mainCanvas; hidden after the first fit
    RotateButton* rotateButton = nullptr;      // the in-game turn button, bound at Init

    static constexpr float RotateSeconds = 1;
    bool IsRotating() const { return _isRotating; }

    void Init(codebase::Container& container) override;
    void HandleAfterNewGame(std::shared_ptr<BaseLevel> level) override;
    void Fit();
    // The in-game turn button: a half-turn about the world up axis over RotateSeconds. A press
    // while one runs is ignored.
    void RotateCamera();

private:
    // Smallest share of the fit area the board is ever shrunk to for its tall stacks.
    static constexpr float MinAreaScale = 0.5f;

    // Fits the cells into `area`, shrunk as little as keeps every point of `stackTops` in the
    // picture.
    void FitKeepingStacksInPicture(const std::vector<engine::Vec3>& cells,
                                   const std::vector<engine::Vec3>& stackTops,
                                   engine::ScreenRect area);

    codebase::Dependency<GridService> _gridService{this};
    codebase::Dependency<HexTileBoardController> _boardController{this};
    codebase::Dependency<GameManager> _gameManager{this};

    REMOTE(float, _cameraPaddingX, 0.6f);     // world units left and right of the board
    REMOTE(float, _cameraPaddingY, 0.5f);     // world units above and below it
    REMOTE(float, _cameraRotateSpeed, 1.0f);  // kept for remote configuration only

    bool _isRotating = false;
};

}  // namespace game
