/*
 * Creates the camera, light and canvas objects of the game scene and hands them to services the
 * scene already contains. The builders run first and fill in PlayContent, because the wiring after
 * them copies its pointers into the input handler, the drag controller and the camera controller.
 * Those services and the grid service are looked up by type and must exist beforehand. The
 * returned struct and the services hold plain pointers to the same scene objects, so neither keeps
 * them alive.
 */
#include "game/play/PlaySceneContent.h"

#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/board/GridService.h"
#include "game/board/HexTileBase.h"
#include "game/board/Layers.h"
#include "game/play/CameraController.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"
#include "game/ui/InGameLayout.h"

namespace game {

namespace {

constexpr float CameraDistance = 14;  // the fit moves the camera; this is only where it starts
constexpr float CameraFieldOfView = 45;

// The check names what is absent before the pointer is dereferenced, so callers get a reference
// and need no null test of their own.
template <class T>
T& Required(engine::Scene& scene, const char* what) {
    T* found = scene.FindObjectOfType<T>();
    engine::Check(found != nullptr, std::string("the play content needs the ") + what);
    return *found;
}

void BuildCamera(engine::Scene& scene, PlayContent& content) {
    engine::GameObject* pivot = scene.Create("CameraPivot");
    engine::GameObject* cameraObject = scene.Create("Main Camera", &pivot->transform());
    engine::Quat look = engine::Quat::Euler(BoardCameraPitch, 0, 0);
    cameraObject->transform().SetLocalRotation(look);
    // Turning the back vector by the camera's own rotation keeps the pivot on its line of sight:
    // at 57 degrees and 14 units the camera sits about 11.7 above and 7.6 behind the pivot.
    cameraObject->transform().SetLocalPosition(look * engine::Vec3::Back() * CameraDistance);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(CameraFieldOfView);
    camera->SetMain(true);
    content.cameraPivot = &pivot->transform();
    content.mainCamera = camera;
}

void BuildLight(engine::Scene& scene) {
    engine::GameObject* sun = scene.Create("Directional Light");
    sun->transform().SetLocalRotation(engine::Quat::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
}

void BuildCanvas(engine::Scene& scene, PlayContent& content) {
    engine::GameObject* canvasObject = scene.Create("MainCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(InGameLayout::ReferenceSize);
    engine::GameObject* area = scene.Create("FitArea", &canvasObject->transform());
    engine::RectTransform& rect = engine::EnsureRectTransform(*area);
    rect.SetAnchors(InGameLayout::BoardAreaAnchorMin, InGameLayout::BoardAreaAnchorMax);
    // With zero size delta and zero offset the rectangle spans exactly the area between its
    // anchors, whatever size the canvas takes.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    content.mainCanvas = canvas;
    content.fitArea = &rect;
    scene.Create("EventSystem")->AddComponent<engine::EventSystem>();
}

}  // namespace

PlayContent InstallPlayContent(engine::Scene& scene) {
    PlayContent content;
    BuildCamera(scene, content);
    BuildLight(scene);
    BuildCanvas(scene, content);

    auto& input = Required<InputHandler>(scene, "input handler");
    input.mainCamera = content.mainCamera;
    input.tileLayer = TileLayerMask;

    auto& grid = Required<GridService>(scene, "grid service");
    // Must come before the drag controller's wiring, which reads the material through both of
    // these pointers.
    engine::Check(grid.tileBaseTemplate && grid.tileBaseTemplate->HexRenderer(),
                  "the play content needs the board's cell template");
    auto& drag = Required<HexTileDragController>(scene, "drag controller");
    drag.mainCamera = content.mainCamera;
    drag.tileBaseLayer = TileBaseLayerMask;
    drag.tileBaseDefaultMaterial = grid.tileBaseTemplate->HexRenderer()->SharedMaterial();

    auto& camera = Required<CameraController>(scene, "camera controller");
    camera.cameraPivot = content.cameraPivot;
    camera.mainCamera = content.mainCamera;
    camera.mainCanvas = content.mainCanvas;
    camera.fitArea = content.fitArea;
    return content;
}

}  // namespace game
