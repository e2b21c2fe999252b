/*
 * Decides on every update whether the rotate button takes a press and how it looks. Build creates
 * the elements and hands the button to the camera; Init then finds the services and binds the
 * press. Because Refresh asks for the whole state each time, the services read here need not
 * report their changes.
 */
#include "game/ui/RotateButton.h"

#include "engine/ui/CanvasGroup.h"

#include "codebase/container/ServiceLocator.h"
#include "game/app/GameManager.h"
#include "game/play/CameraController.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/HexTileDragController.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/PopUpService.h"
#include "game/ui/UiBuilder.h"

namespace game {

using namespace UiBuilder;

void RotateButton::Init(codebase::ServiceLocator& locator) {
    _camera = locator.Resolve<CameraController>();
    _gameManager = locator.Resolve<GameManager>();
    _board = locator.Resolve<HexTileBoardController>();
    _drag = locator.Resolve<HexTileDragController>();
    _popUps = locator.Resolve<PopUpService>();
    _tutorials = locator.Resolve<TutorialService>();
    // The press goes straight to the camera without asking CanRotate, so on this side only the
    // interactable flag set by Refresh holds it back.
    button->onClick.Add(_camera, &CameraController::RotateCamera);
    Refresh();
}

bool RotateButton::IsHidden() const {
    return _tutorials && _tutorials->IsOnTutorialLevel();
}

bool RotateButton::CanRotate() const {
    // The camera test comes first: before Init the other pointers are null as well, and the next
    // condition uses them unchecked.
    if (!_camera || IsHidden()) return false;
    if (!_gameManager->IsPlaying() || _board->IsPlaying() || _drag->IsDragging() ||
        _camera->IsRotating() || _popUps->PendingCount() > 0)
        return false;
    // A tutorial waiting for the rotation accounts for one pause request. If a second comes from
    // elsewhere, 2 > 1 and the button is blocked; without such a tutorial a single request is
    // enough.
    int tutorialPause = _tutorials && _tutorials->IsWaitingForRotate() ? 1 : 0;
    return _gameManager->PauseRequestCount() <= tutorialPause;
}

void RotateButton::Refresh() {
    bool can = CanRotate();
    button->SetInteractable(can);
    // Hiding is done through alpha alone, so the object stays active and Update can bring it back.
    look->SetAlpha(IsHidden() ? 0 : can ? 1 : DisabledAlpha);
}

void RotateButton::Update() {
    Refresh();
}

RotateButton* RotateButton::Build(engine::Scene& scene, engine::Transform& canvas,
                                  CameraController& camera) {
    engine::Image* back = MakeImage(scene, canvas, "RotateButton",
                                    {.anchorMin = {1, 0},
                                     .anchorMax = {1, 0},
                                     .pivot = {1, 0},
                                     .position = {-Right, Bottom},
                                     .size = {Size, Size}},
                                    Colors::Secondary, "circle");
    auto* rotate = back->gameObject().AddComponent<RotateButton>();
    rotate->look = back->gameObject().AddComponent<engine::CanvasGroup>();
    rotate->button = back->gameObject().AddComponent<engine::Button>();
    // The icon takes 105 of the 150 units and lets raycasts through, so a press on it reaches the
    // button behind.
    MakeImage(scene, back->transform(), "Icon", Centered({0, 0}, {Size * 0.7f, Size * 0.7f}),
              Colors::Label, "rotate")
        ->SetRaycastTarget(false);
    // A point without size, 12 units under the button's bottom edge, which puts it 190 - 12 = 178
    // above the canvas's bottom.
    engine::GameObject* point = Element(
        scene, back->transform(), "ArrowPoint",
        {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, -12}, .size = {0, 0}});
    rotate->arrowPoint = point->GetComponent<engine::RectTransform>();
    camera.rotateButton = rotate;
    return rotate;
}

}  // namespace game
