#pragma once
// Polls the pointer once per frame while input is on and reports what the single finger does:
// a press on a stack, every frame it is held and its release (the stack events), or the same
// for a press that hit no tile (the camera events). Input is off until the level is under way,
// while the game is paused and during every player action; only then do these events go out.
// A press that lands on an interface element taking the pointer is the interface's alone: it
// raises nothing here, and neither do its hold and release.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/app/GameMonoService.h"

namespace engine {
class Camera;
}

namespace game {

class HexTileBase;
class HexTileBoardController;

class InputHandler : public MyGameMonoService {
public:
    // A press on a stack: its cell, and the pointer's point on the drag plane.
    engine::Event<HexTileBase*, engine::Vec3> OnTileBaseClicked;
    // Every frame such a press is held, the frame of the press included.
    engine::Event<HexTileBase*, engine::Vec3> OnTileBaseDrag;
    engine::Event<HexTileBase*> OnTileBaseReleased;
    // A press that hit no tile, with the pointer's screen position (z is 0); nothing in the
    // game listens, they go out all the same.
    engine::Event<engine::Vec3> OnCameraDragStart;
    engine::Event<engine::Vec3> OnCameraDrag;
    engine::Event<> OnCameraDragEnd;

    // Scene settings.
    engine::Camera* mainCamera = nullptr;  // the pointer is cast through it
    uint32_t tileLayer = 0;                // layers of the tiles' own colliders

    bool IsInputsOn() const { return _isInputsOn; }
    // Starts the per-frame routine, or stops it; asking for the state it is in does nothing,
    // except that a routine ended by an error is started again.
    void SetInputsOn(bool value);
    // The nearest collider of `layerMask` within 100 units on the ray from mainCamera through
    // the pointer.
    std::optional<engine::RaycastHit> GetRaycastHit(uint32_t layerMask) const;

    void Init(codebase::Container& container) override;
    void HandleAfterNewGame(std::shared_ptr<BaseLevel> level) override;
    void HandlePause() override;
    // Input comes back unless a player action is still resolving: that action's end turns it
    // on, whatever pop-up opened or closed meanwhile.
    void HandleResume() override;

private:
    static constexpr float RaycastDistance = 100;

    // One pass per frame: press, then hold (also in the frame of the press), then release.
    engine::Routine HandleTileBaseInput();
    void HandlePress();
    void HandleHold();
    void HandleRelease();
    // Where the pointer's ray meets the horizontal plane at _dragAltitude.
    engine::Vec3 PointerOnDragPlane() const;
    static engine::Vec3 PointerOnScreen();

    HexTileBoardController* _boardController = nullptr;  // resolved in Init: it needs this
    REMOTE(float, _dragAltitude, 1.0f);

    bool _isInputsOn = false;
    bool _isDraggingTileBase = false;          // the current press started on a stack
    bool _isDraggingCamera = false;            // the current press started on nothing
    HexTileBase* _selectedTileBase = nullptr;  // cells live as long as the scene
    engine::RoutineHandle _inputRoutine;
};

}  // namespace game
