#pragma once
// Carries a grabbed stack under the finger and drops it on the cell beneath, or flies it back.
// The input handler's stack events drive it: a press grabs the stack (unless the immovable ball
// pins it), every held frame moves the carrier, steps the physics by hand and finds the cell the
// stack would land on, and the release drops it there or returns it home. The tiles stay members
// of their own cell for the whole grab, so the source cell is never a landing cell.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "codebase/container/Dependency.h"
#include "codebase/ui/ToastService.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "game/app/GameManager.h"
#include "game/app/GameMonoService.h"
#include "game/board/GridService.h"
#include "game/level/SaveLoadService.h"
#include "game/play/InputHandler.h"
#include "game/ui/AudioService.h"

namespace engine {
class Camera;
}

namespace game {

class HexTileBase;
class HexTileBoardController;
class TileHolder;

class HexTileDragController : public MyGameMonoService {
public:
    engine::Event<> OnDragStart;  // a stack was grabbed
    engine::Event<> OnDragEnd;    // a grab ended, by a drop or a return
    // A drop completed, after MoveCount counted it: the list holds the landing cell only.
    engine::Event<std::vector<HexTileBase*>> OnPlaced;

    // Scene settings.
    uint32_t tileBaseLayer = 0;  // layers of the cells' colliders, what the landing ray hits
    std::shared_ptr<engine::Material> tileBaseDefaultMaterial;  // a cell's look without highlight
    engine::Camera* mainCamera = nullptr;  // its heading sets where the stack is held

    static constexpr float MaxVelocity = 10;  // the carrier's speed limit with soft bodies
    static constexpr int SimulateStep = 2;    // physics steps per drag update
    static constexpr const char* BallToastText =
        "Stacks on the holder having black ball can not be moved!";

    // Successful drops in this level (a restored level starts from its saved count).
    int MoveCount() const { return _moveCount; }
    void SetMoveCount(int count) { _moveCount = count; }
    bool IsDragging() const { return _isDragging; }
    // The empty, free cell under the carried stack, or null.
    HexTileBase* PlaceableBase() const { return _placeableBase; }
    // The invisible body the carried tiles ride on.
    engine::Rigidbody& Transporter() const { return *_transporter; }

    void Init(codebase::Container& container) override;
    // Grabs the stack unless the level is not running, is paused or is still resolving a drop.
    void OnBaseClicked(HexTileBase* tileBase, engine::Vec3 position);
    void OnBaseDrag(HexTileBase* tileBase, engine::Vec3 position);
    void OnBaseReleased(HexTileBase* tileBase);
    // Ends a grab in progress without a drop or a return: the tiles go back to their cell in
    // the scene where they are, the highlight goes, and no drag event is raised.
    void CancelDrag();
    // The carried stack flies home as if let go over no cell (the level ends under the finger).
    void ReturnDragged();

private:
    static constexpr float GrabScaleSeconds = 0.2f;
    static constexpr float ReturnSeconds = 0.2f;
    static constexpr float LandingRayDistance = 50;

    void CompleteReturnBack(HexTileBase& tileBase);
    void PickUp(HexTileBase& tileBase);
    // Lets go of the stack: automatic physics on, outline off, carrier and masses as they were.
    void LetGo(HexTileBase& tileBase);
    void LerpMoveTransporterToPosition(engine::Vec3 position);
    void CalculatePlaceableBase(HexTileBase& tileBase);
    void SetPlaceableBase(HexTileBase* tileBase);
    void Drop(HexTileBase& source, HexTileBase& target);
    void ReturnBack(HexTileBase& source);
    static void SetJellyRigMass(const TileHolder& stack, float mass);

    codebase::Dependency<GameManager> _gameManager{this};
    codebase::Dependency<GridService> _gridService{this};
    codebase::Dependency<InputHandler> _inputHandler{this};
    codebase::Dependency<SaveLoadService> _saveLoadService{this};
    codebase::Dependency<codebase::ToastService> _toastService{this};
    codebase::Dependency<AudioService> _audioService{this};
    HexTileBoardController* _boardController = nullptr;  // resolved in Init: it is installed later

    REMOTE_STATIC(float, _dragOffset, 1.5f);       // held this far ahead of the finger
    REMOTE_STATIC(float, _followDragSpeed, 5.0f);  // how fast the carrier follows
    REMOTE(float, _dragScaleRatio, 1.0f);          // scale of a carried stack
    REMOTE(float, _jellySqueezeAmount, 3.0f);      // rig masses are 1 / this while carried
    REMOTE(float, _ballToastDuration, 4.0f);

    int _moveCount = 0;
    HexTileBase* _draggedBase = nullptr;  // cells live as long as the scene
    HexTileBase* _placeableBase = nullptr;
    bool _isPlaceable = false;
    bool _isDragging = false;
    std::unordered_map<HexTileBase*, engine::Sequence> _returnBackSequences;
    engine::Rigidbody* _transporter = nullptr;
    engine::TweenHandle _transporterScale;
};

}  // namespace game
