/*
 * Moves a stack from cell to cell by hanging its tiles on a physics body that chases the pointer.
 * OnBaseClicked grabs, OnBaseDrag moves the body and looks for a landing cell, and OnBaseReleased
 * ends in Drop or ReturnBack; _isDragging gates the last two, so events that follow a refused
 * click are ignored. Only Drop changes which cell owns the tiles, and its OnPlaced event hands the
 * landing cell to the board controller. Automatic physics is off from grab to LetGo, so each way
 * out of a grab has to pass through LetGo.
 */
#include "game/play/HexTileDragController.h"

#include <algorithm>
#include <climits>

#include "codebase/container/ServiceLocator.h"
#include "codebase/ui/Haptic.h"
#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/TileBaseExtensions.h"
#include "game/board/TileUtility.h"
#include "game/level/ColorCodes.h"
#include "game/play/FlatForward.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/TileBaseAnimUtility.h"
#include "game/spawn/HexTileManager.h"

namespace game {

namespace {

const engine::Color HighlightColor{0, 1, 0, 1};

// The middle of the tile's soft body; a tile without rig bodies stands for itself.
engine::Vec3 RigCentre(const HexTile& tile) {
    const JellyTile* jelly = tile.JellyTile();
    if (!jelly || jelly->jellyRigs.empty()) return tile.transform().Position();
    // The mean of the body positions: bodies at x = 1, 2 and 6 give 3. The landing ray starts
    // here, so it follows the simulated jelly rather than the tile's own transform.
    engine::Vec3 sum;
    for (const engine::Rigidbody* body : jelly->jellyRigs) sum += body->Position();
    return sum / static_cast<float>(jelly->jellyRigs.size());
}

}  // namespace

void HexTileDragController::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    _returnBackSequences.clear();
    engine::GameObject* carrier = gameObject().scene().Create("Transporter", &transform());
    _transporter = carrier->AddComponent<engine::Rigidbody>();
    _transporter->SetUseGravity(false);
    // The carrier slides in the horizontal plane only; contacts with the soft bodies can neither
    // lift nor turn it.
    _transporter->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                                 engine::RigidbodyConstraints::FreezeRotation);
    if (_saveLoadService) _moveCount = _saveLoadService->SavedMoveCount();
    _boardController = Locator()->Resolve<HexTileBoardController>();
    engine::Check(_inputHandler.Get() != nullptr, "HexTileDragController: no input handler");
    _inputHandler->OnTileBaseClicked.Add(this, &HexTileDragController::OnBaseClicked);
    _inputHandler->OnTileBaseDrag.Add(this, &HexTileDragController::OnBaseDrag);
    _inputHandler->OnTileBaseReleased.Add(this, &HexTileDragController::OnBaseReleased);
}

void HexTileDragController::OnBaseClicked(HexTileBase* tileBase, engine::Vec3 position) {
    // The early returns leave _isDragging alone. It is false between grabs, so the drag and
    // release events that still follow a refused press do nothing.
    if (!_gameManager->IsPlaying() || _gameManager->IsPaused()) return;
    // The stack could be collected into or claimed while it is carried.
    if (_boardController && _boardController->IsPlaying()) return;
    if (!tileBase || tileBase->IsEmpty()) return;
    const bool pinned = tileBase->BottomTile()->ColorIndex() == ImmovableBallColor;
    _isDragging = !pinned;
    if (pinned) _toastService->ShowMessage(BallToastText, 0.1f, _ballToastDuration);
    if (!_isDragging) return;

    // Has to run before PickUp: the flight home animates the same tiles that are about to ride on
    // the carrier.
    CompleteReturnBack(*tileBase);
    OnDragStart.Raise();
    codebase::Haptic::Light();
    _audioService->PlayGrabSound();
    PickUp(*tileBase);
    LerpMoveTransporterToPosition(position);
    TileBaseExtensions::SetOutlineEnabled(*tileBase, true);
    // From now on the physics advances only through the steps in OnBaseDrag, until LetGo turns
    // automatic simulation on again.
    engine::Physics::SetAutoSimulation(false);
}

// A stack still flying home snaps there before it is taken again.
void HexTileDragController::CompleteReturnBack(HexTileBase& tileBase) {
    auto found = _returnBackSequences.find(&tileBase);
    if (found == _returnBackSequences.end()) return;
    engine::Sequence sequence = found->second;
    // The entry goes before the sequence is completed, so a callback run by Complete finds the map
    // already up to date. Finished flights also stay in the map until the next grab of their cell,
    // hence the IsPlaying test.
    _returnBackSequences.erase(found);
    if (engine::Tweens::IsPlaying(sequence)) engine::Tweens::Complete(sequence);
}

void HexTileDragController::PickUp(HexTileBase& tileBase) {
    _draggedBase = &tileBase;
    engine::Transform& carrier = _transporter->transform();
    // A scale tween left from the last grab would keep writing to the carrier. Position, velocity
    // and scale are reset before the tiles are attached, so the new tween starts with them at
    // normal size.
    engine::Tweens::Kill(_transporterScale);
    carrier.SetPosition(tileBase.transform().Position());
    _transporter->SetPosition(tileBase.transform().Position());
    _transporter->SetVelocity(engine::Vec3::Zero());
    carrier.SetLocalScale(engine::Vec3::One());
    TileUtility::SetParent(tileBase.HoldingTiles(), &carrier);
    _transporterScale = engine::DOScale(carrier, _dragScaleRatio, GrabScaleSeconds);
    SetJellyRigMass(tileBase, 1 / _jellySqueezeAmount);
}

void HexTileDragController::LerpMoveTransporterToPosition(engine::Vec3 position) {
    engine::Check(mainCamera != nullptr, "HexTileDragController: mainCamera is not set");
    const engine::Vec3 target = position + FlatForward(mainCamera->transform()) * _dragOffset;
    const engine::Vec3 current = _transporter->Position();
    if (HexTileManager::JellyModeEnabled() == 1) {
        // The speed grows with the horizontal gap. At the default follow speed of 5, a gap of 1
        // gives 5 units per second, while a gap of 4 would give 20 and is cut to MaxVelocity, 10,
        // with its direction kept.
        engine::Vec3 velocity = (engine::Vec3(target.x, current.y, target.z) - current) *
                                static_cast<float>(_followDragSpeed);
        if (velocity.Length() > MaxVelocity) velocity = velocity.Normalized() * MaxVelocity;
        _transporter->SetVelocity(velocity);
    } else {
        // Moves a share of the remaining gap, height included. At the default speed a frame of
        // 0.02 s gives 0.02 * 5 * 2.5 = 0.25, a quarter of the way; from 0.08 s on the clamp holds
        // t at 1, so a slow frame lands on the target instead of overshooting.
        float t = std::clamp(engine::Time::DeltaTime() * _followDragSpeed * 2.5f, 0.0f, 1.0f);
        _transporter->SetPosition(current + (target - current) * t);
    }
}

void HexTileDragController::OnBaseDrag(HexTileBase* tileBase, engine::Vec3 position) {
    if (!_isDragging) return;
    LerpMoveTransporterToPosition(position);
    // The steps add up to the frame time: 0.02 s becomes two steps of 0.01 s. They run after the
    // carrier's new velocity is set and before the landing ray is cast, so the ray sees this
    // frame's position.
    const float stepSeconds = engine::Time::DeltaTime() / SimulateStep;
    for (int i = 0; i < SimulateStep; ++i) engine::Physics::Simulate(stepSeconds);
    CalculatePlaceableBase(*tileBase);
}

void HexTileDragController::CalculatePlaceableBase(HexTileBase& tileBase) {
    engine::Ray down(RigCentre(*tileBase.BottomTile()), engine::Vec3::Down());
    std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(down, LandingRayDistance, tileBaseLayer);
    HexTileBase* landing = nullptr;
    if (hit) {
        const auto& colliders = _gridService->TileBaseColliderDictionary();
        auto found = colliders.find(hit->collider);
        // A collider that belongs to no known cell counts as no landing place, just like a miss.
        if (found != colliders.end()) {
            HexTileBase* cell = found->second;
            if (cell->IsPlaceable() && cell->IsEmpty() && !cell->IsPreviewing()) landing = cell;
        }
    }
    SetPlaceableBase(landing);
}

void HexTileDragController::SetPlaceableBase(HexTileBase* tileBase) {
    // The old highlight is removed first, so when the same cell is found again it still ends up
    // lit.
    if (_placeableBase) {
        TileBaseAnimUtility::DOMaterialColor(*_placeableBase, tileBaseDefaultMaterial);
        _placeableBase->SetTargetEnabled(false);
    }
    // Written together with _placeableBase, so a true flag means the pointer is set;
    // OnBaseReleased dereferences it on that basis.
    _isPlaceable = tileBase != nullptr;
    _placeableBase = tileBase;
    if (tileBase) {
        tileBase->SetTargetEnabled(true);
        TileBaseAnimUtility::DOColor(*tileBase, HighlightColor);
    }
}

void HexTileDragController::OnBaseReleased(HexTileBase* tileBase) {
    if (!_isDragging) return;
    // Runs while the tiles still hang on the carrier, so its scale is back to one before they are
    // given to a cell. The highlight is cleared only after Drop has used the target.
    LetGo(*tileBase);
    if (_isPlaceable)
        Drop(*tileBase, *_placeableBase);
    else
        ReturnBack(*tileBase);
    SetPlaceableBase(nullptr);
    OnDragEnd.Raise();
}

void HexTileDragController::LetGo(HexTileBase& tileBase) {
    _isDragging = false;
    _draggedBase = nullptr;
    engine::Physics::SetAutoSimulation(true);
    TileBaseExtensions::SetOutlineEnabled(tileBase, false);
    engine::Tweens::Kill(_transporterScale);
    _transporter->transform().SetLocalScale(engine::Vec3::One());
    // The carrier rests between grabs; automatic steps would carry it off otherwise.
    _transporter->SetVelocity(engine::Vec3::Zero());
    SetJellyRigMass(tileBase, 1);
}

void HexTileDragController::Drop(HexTileBase& source, HexTileBase& target) {
    std::vector<HexTile*> tiles = source.HoldingTiles();
    TileUtility::SetParent(tiles, &target.transform());
    // Ownership changes at once, before the settling animation, so the target no longer counts as
    // empty and cannot be chosen for another stack.
    TileUtility::TransferTiles(tiles, target);
    TileBaseExtensions::SetGhost(target, true);
    HexTileBase* landing = &target;
    engine::Tweens::NewSequence()
        .Append(TileBaseAnimUtility::PlayReturnTilesToBase(target, 0))
        .BindTo(Life())
        .OnComplete([this, landing] {
            TileBaseExtensions::SetGhost(*landing, false);
            // Stops at INT_MAX, because a signed overflow is undefined behaviour.
            if (_moveCount < INT_MAX) _moveCount += 1;
            OnPlaced.Raise({landing});
        });
    codebase::Haptic::Light();
    _audioService->PlayDropSound();
}

void HexTileDragController::ReturnBack(HexTileBase& source) {
    TileUtility::SetParent(source.HoldingTiles(), &source.transform());
    TileBaseExtensions::SetGhost(source, true);
    HexTileBase* home = &source;
    engine::Sequence back = TileBaseAnimUtility::PlayReturnTilesToBase(source, ReturnSeconds)
                                .BindTo(Life())
                                .OnComplete([home] { TileBaseExtensions::SetGhost(*home, false); });
    // Kept so that a new grab of this cell can finish the flight through CompleteReturnBack.
    _returnBackSequences[home] = back;
}

void HexTileDragController::CancelDrag() {
    if (!_isDragging) return;
    // Read first, because LetGo clears _draggedBase.
    HexTileBase* tileBase = _draggedBase;
    LetGo(*tileBase);
    TileUtility::SetParent(tileBase->HoldingTiles(), &tileBase->transform());
    SetPlaceableBase(nullptr);
}

void HexTileDragController::SetJellyRigMass(const TileHolder& stack, float mass) {
    for (HexTile* tile : stack.HoldingTiles()) TileUtility::SetJellyRigMass(*tile, mass);
}

}  // namespace game
