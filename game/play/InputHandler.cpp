/*
 * Polls the pointer once per frame and turns it into click, drag and release events for a stack,
 * or into camera drag events when the press hits no tile. HandlePress picks the mode, and
 * HandleHold and HandleRelease follow the flag it left. The polling routine runs only while inputs
 * are on; SetInputsOn starts and stops it for new games, pauses and the board controller's
 * actions.
 */
#include "game/play/InputHandler.h"

#include "codebase/container/ServiceLocator.h"
#include "engine/core/Error.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/board/HexTile.h"
#include "game/play/HexTileBoardController.h"

namespace game {

void InputHandler::SetInputsOn(bool value) {
    // Asking for the current state is a no-op, except that "on" starts a new routine when the old
    // one is no longer running.
    if (value == _isInputsOn && (!value || _inputRoutine.IsRunning())) return;
    // Set before the routine starts, because its loop tests this flag.
    _isInputsOn = value;
    if (value) {
        _inputRoutine = StartRoutine(HandleTileBaseInput());
    } else {
        StopRoutine(_inputRoutine);
        _inputRoutine = {};
    }
}

std::optional<engine::RaycastHit> InputHandler::GetRaycastHit(uint32_t layerMask) const {
    engine::Check(mainCamera != nullptr, "InputHandler: mainCamera is not set");
    engine::Ray ray = mainCamera->ScreenPointToRay(PointerOnScreen());
    return engine::Physics::Raycast(ray, RaycastDistance, layerMask);
}

void InputHandler::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _boardController = Locator()->Resolve<HexTileBoardController>();
}

void InputHandler::HandleAfterNewGame(std::shared_ptr<BaseLevel> level) {
    MyGameMonoService::HandleAfterNewGame(std::move(level));
    SetInputsOn(true);
}

void InputHandler::HandlePause() {
    MyGameMonoService::HandlePause();
    SetInputsOn(false);
}

void InputHandler::HandleResume() {
    MyGameMonoService::HandleResume();
    // A resume in the middle of a board action leaves input off; the end of that action turns it
    // on.
    SetInputsOn(!(_boardController && _boardController->IsPlaying()));
}

engine::Routine InputHandler::HandleTileBaseInput() {
    while (_isInputsOn) {
        // Press, hold and release are tested in this order, so a tap that begins and ends within
        // one frame still raises its events in sequence.
        if (engine::Input::PointerDown()) HandlePress();
        if (engine::Input::PointerHeld()) HandleHold();
        if (engine::Input::PointerUp()) HandleRelease();
        co_await engine::NextFrame();
    }
}

void InputHandler::HandlePress() {
    // The interface lies over the board: a press it takes is its own, in every mode (the crush
    // booster's card and the buttons above the board included).
    if (engine::EventSystem::IsPointerOverUI()) return;
    std::optional<engine::RaycastHit> hit = GetRaycastHit(tileLayer);
    if (!hit) {
        _isDraggingCamera = true;
        OnCameraDragStart.Raise(PointerOnScreen());
        return;
    }
    auto* tile = hit->collider->gameObject().GetComponentInParent<HexTile>();
    // A tile without a cell starts neither kind of drag.
    _selectedTileBase = tile ? tile->TileBase() : nullptr;
    if (!_selectedTileBase) return;
    OnTileBaseClicked.Raise(_selectedTileBase, PointerOnDragPlane());
    // Set whether or not a listener accepted the click, so listeners must ignore the later events
    // of a grab they refused.
    _isDraggingTileBase = true;
}

void InputHandler::HandleHold() {
    if (_isDraggingTileBase)
        OnTileBaseDrag.Raise(_selectedTileBase, PointerOnDragPlane());
    else if (_isDraggingCamera)
        OnCameraDrag.Raise(PointerOnScreen());
}

void InputHandler::HandleRelease() {
    if (_isDraggingTileBase) {
        // Cleared before the event, so the drag is already over for this class when handlers run.
        _isDraggingTileBase = false;
        OnTileBaseReleased.Raise(_selectedTileBase);
    } else if (_isDraggingCamera) {
        _isDraggingCamera = false;
        OnCameraDragEnd.Raise();
    }
}

engine::Vec3 InputHandler::PointerOnDragPlane() const {
    engine::Ray ray = mainCamera->ScreenPointToRay(PointerOnScreen());
    // A horizontal plane at the drag height. With the plane at 2, a ray from height 10 that falls
    // 0.8 per unit meets it at distance 8 / 0.8 = 10.
    engine::Plane plane(engine::Vec3::Up(), {0, _dragAltitude, 0});
    // A ray that never meets the plane reports its origin, as a plane cast that misses does.
    return ray.GetPoint(plane.Raycast(ray).value_or(0));
}

engine::Vec3 InputHandler::PointerOnScreen() {
    engine::Vec2 pointer = engine::Input::PointerPosition();
    return {pointer.x, pointer.y, 0};
}

}  // namespace game
