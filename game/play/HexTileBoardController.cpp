/*
 * Resolves a drop on the hex board as one chain of awaited routines, so spawns, merges and claims
 * play one after another. OnTilesPlaced either starts StartCollecting or queues the cells; that
 * routine runs SpawnPreviews, then feeds batches of cells through StartSortedCollect to the
 * recursive CheckTilesToCollect, which plans merges, moves runs and claims long ones. _isPlaying,
 * _queuedBases and _recalculate tie a drop made mid-action to the running chain. Init has to come
 * first, since it resolves the services and subscribes to the drag controller.
 */
#include "game/play/HexTileBoardController.h"

#include <algorithm>
#include <iostream>

#include "codebase/container/ServiceLocator.h"
#include "codebase/ui/Haptic.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/SpecialTile.h"
#include "game/board/TileBaseExtensions.h"
#include "game/board/TileUtility.h"
#include "game/goals/TaskService.h"
#include "game/level/ColorCodes.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"
#include "game/play/TileAnimUtility.h"
#include "game/play/TileBaseAnimUtility.h"
#include "game/spawn/HexTileManager.h"
#include "game/ui/AudioService.h"

namespace game {

using engine::Routine;
using TileBaseExtensions::GetSameColorTopTiles;

namespace {

// The waits in StartCollecting (0.21) and SpawnPreviews (0.51) are literals set just above this
// value and SpawnSeconds. If a duration here grows, its wait must grow too, or the next step
// begins before the effect has ended.
constexpr float JellyFreezeSeconds = 0.2f;
constexpr float SpawnSeconds = 0.5f;
constexpr float ArrowShrinkSeconds = 0.2f;

// Largest SameColorNeighborTileCount first. Two cells swap only for a strictly larger second
// key; three go through compare-and-swap of positions (1, 2), (1, 3), (2, 3), which can put the
// second of two equal cells first; longer lists keep equal keys in the order they had.
void SortForCollecting(std::vector<HexTileBase*>& cells) {
    std::vector<std::pair<int, HexTileBase*>> keyed;
    for (HexTileBase* cell : cells)
        keyed.emplace_back(TileBaseExtensions::SameColorNeighborTileCount(*cell), cell);
    auto swapIfLarger = [&keyed](size_t first, size_t later) {
        if (keyed[later].first > keyed[first].first) std::swap(keyed[first], keyed[later]);
    };
    if (keyed.size() == 2) {
        swapIfLarger(0, 1);
    } else if (keyed.size() == 3) {
        // With counts 1, 1, 2 for cells A, B, C the first call changes nothing, the second swaps A
        // and C, and the third changes nothing, which gives C, B, A. The equal cells A and B have
        // traded places; a stable sort would give C, A, B.
        swapIfLarger(0, 1);
        swapIfLarger(0, 2);
        swapIfLarger(1, 2);
    } else {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = keyed[i].second;
}

}  // namespace

void HexTileBoardController::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    FallBackFromBadTunables();
    _queuedBases.clear();
    _inputHandler = Locator()->Resolve<InputHandler>();
    _audioService = Locator()->Resolve<AudioService>();
    _hexTileManager = Locator()->Resolve<HexTileManager>();
    _taskService = Locator()->Resolve<TaskService>();
    engine::Check(_inputHandler && _audioService && _hexTileManager && _taskService,
                  "the board controller needs the input handler, the audio service, the tile "
                  "manager and the task service");
    HexTileDragController* drag = Locator()->Resolve<HexTileDragController>();
    engine::Check(drag != nullptr, "the board controller needs the drag controller");
    drag->OnPlaced.Add(this, &HexTileBoardController::OnTilesPlaced);
}

// A remote threshold below 1 or a speed that is not above 0 would stall the board: the default
// is used and the value reported.
void HexTileBoardController::FallBackFromBadTunables() {
    // With a threshold of 0 even an empty top run would pass the length test in
    // CheckTilesToCollect, and ClaimTiles reads tiles.front(), which needs at least one tile.
    if (_claimThreshold < 1) {
        std::cerr << "remote value _claimThreshold = " << _claimThreshold.Get()
                  << " is below 1; the default 10 is used\n";
        _claimThreshold = 10;
    }
    // Negated rather than written as <= 0 so that NaN falls back too: NaN > 0 is false, so the
    // test holds.
    if (!(_transferTileSpeed > 0)) {
        std::cerr << "remote value _transferTileSpeed = " << _transferTileSpeed.Get()
                  << " is not above 0; the default 1.5 is used\n";
        _transferTileSpeed = 1.5f;
    }
}

void HexTileBoardController::OnTilesPlaced(std::vector<HexTileBase*> tileBases) {
    if (!_isPlaying) {
        StartRoutine(StartCollecting(std::move(tileBases)));
        return;
    }
    // A running CheckTilesToCollect sees this flag before its next transfer and replans. The
    // queued cells themselves get their turn later, in the loop of StartCollecting.
    _recalculate = true;
    _queuedBases.push_back(std::move(tileBases));
}

Routine HexTileBoardController::StartCollecting(std::vector<HexTileBase*> tileBases) {
    _isPlaying = true;
    OnPlayerActionStarted.Raise();
    _inputHandler->SetInputsOn(false);
    _hexTileManager->TurnOffJellyForAll(JellyFreezeSeconds);
    co_await engine::Seconds(0.21f);  // just past the jelly freeze
    co_await engine::Run(SpawnPreviews());
    // The dropped cells go first and pull matching neighbours into themselves; for the later
    // batches SelectBaseToCollectTiles picks the gathering cell.
    co_await engine::Run(StartSortedCollect(tileBases, /*collectToItself=*/true));

    std::vector<HexTileBase*> spawned;
    for (HexTileBase* cell : _hexTileManager->PreviewBases())
        if (std::find(tileBases.begin(), tileBases.end(), cell) == tileBases.end())
            spawned.push_back(cell);
    co_await engine::Run(StartSortedCollect(spawned, /*collectToItself=*/false));

    // The queue is tested afresh after each batch, so a drop that arrives while an earlier one is
    // being resolved still belongs to this action. The batch is moved out and popped before the
    // wait, because OnTilesPlaced may push onto the deque meanwhile.
    while (!_queuedBases.empty()) {
        std::vector<HexTileBase*> queued = std::move(_queuedBases.front());
        _queuedBases.pop_front();
        co_await engine::Run(StartSortedCollect(queued, /*collectToItself=*/false));
    }
    // Nothing left to pick up: the last announced stacks come again.
    if (!_gridService->IsThereAnyPlayableBase()) co_await engine::Run(SpawnPreviews());

    _hexTileManager->TurnOnJellyForAll();
    _inputHandler->SetInputsOn(true);
    _queuedBases.clear();
    _recalculate = false;  // a drop queued after the last transfer must not steer the next action
    // Cleared before the event, so a handler that places tiles or calls SettleIfNothingToPlay can
    // start a new action instead of being queued or turned away.
    _isPlaying = false;
    OnPlayerActionEnded.Raise();
}

void HexTileBoardController::SettleIfNothingToPlay() {
    if (_isPlaying || !_manager->IsPlaying() || _gridService->IsThereAnyPlayableBase()) return;
    // A board that failed for space announced nothing: a play-on that cleared it announces
    // a batch first, for the action to bring.
    const std::vector<HexTileBase*>& previews = _hexTileManager->PreviewBases();
    // none_of is also true for an empty list, so a board with no preview cells at all gets a new
    // batch here too.
    if (std::none_of(previews.begin(), previews.end(),
                     [](const HexTileBase* cell) { return cell->IsPreviewing(); }))
        _hexTileManager->HandleNewPreviews();
    // With no dropped cells the first collecting pass returns at once, and the whole announced
    // batch counts as spawned and is collected by the second.
    StartRoutine(StartCollecting({}));
}

Routine HexTileBoardController::SpawnPreviews() {
    std::vector<HexTileBase*> previewBases = _hexTileManager->PreviewBases();
    for (HexTileBase* cell : previewBases) {
        std::vector<int> colors = cell->PreviewColors();
        for (int color : colors) _hexTileManager->SpawnTileOnTileBase(color, *cell);
        TileBaseAnimUtility::PlaySpawn(*cell, SpawnSeconds);
        cell->CloseNextPreview();
    }
    // One wait covers the whole batch, since the pop-ins start together in the loop and share
    // SpawnSeconds.
    co_await engine::Seconds(0.51f);  // just past the pop-in
}

Routine HexTileBoardController::StartSortedCollect(std::vector<HexTileBase*> tileBases,
                                                   bool collectToItself) {
    // Walks backwards so that an erase shifts only entries already tested.
    for (size_t i = tileBases.size(); i-- > 0;)
        if (tileBases[i]->IsEmpty()) tileBases.erase(tileBases.begin() + static_cast<long>(i));
    if (tileBases.empty()) co_return;
    SortForCollecting(tileBases);
    // The order is fixed by now, yet the merges of an earlier cell can empty or change a later
    // one, which is why CheckTilesToCollect tests each cell again.
    for (HexTileBase* cell : tileBases)
        co_await engine::Run(CheckTilesToCollect(cell, collectToItself));
}

// Gathers the matching tops around one cell into collectBase, claims the result when it is long
// enough, then calls itself for the cells whose tops have changed. A branch ends at an empty cell
// or at one without a matching neighbour. collectToItself is handed down, so nested checks gather
// the same way as the first.
Routine HexTileBoardController::CheckTilesToCollect(HexTileBase* tileBase, bool collectToItself) {
    if (tileBase->IsEmpty()) co_return;
    TileBaseExtensions::Group group = TileBaseExtensions::GetSameColorNeighborGroup(*tileBase);
    if (group.size() < 2) co_return;
    HexTileBase* collectBase =
        collectToItself ? tileBase : TileBaseExtensions::SelectBaseToCollectTiles(group);
    std::vector<TileBaseExtensions::Transition> transitions =
        TileBaseExtensions::GetTransitionData(group, *collectBase);

    std::vector<HexTileBase*> uncovered;
    for (auto [source, target] : transitions) {
        // Tested between transfers, so a move in progress finishes first. The flag is reset before
        // the nested checks, which would otherwise find it still set and restart again without
        // moving a tile.
        if (_recalculate) {
            // A drop came in meanwhile: start again from the cells this plan has touched.
            _recalculate = false;
            co_await engine::Run(CheckTilesToCollect(source, collectToItself));
            for (HexTileBase* cell : uncovered)
                co_await engine::Run(CheckTilesToCollect(cell, collectToItself));
            co_return;
        }
        if (std::find(uncovered.begin(), uncovered.end(), source) == uncovered.end())
            uncovered.push_back(source);
        // The run is read only when its step comes up, so tiles that an earlier step brought
        // travel on. With steps A to B and B to C, 2 matching tiles from A and 3 on B make the
        // second step carry 5.
        co_await engine::Run(TransferTiles(GetSameColorTopTiles(*source), target));
        TryClaimBottomSpecialTiles(source);
    }

    std::vector<HexTile*> run = GetSameColorTopTiles(*collectBase);
    // The whole run goes, not just the threshold's worth: at the default 10, a run of 12 claims 12
    // and a run of 9 stays.
    if (static_cast<int>(run.size()) >= _claimThreshold) {
        co_await engine::Run(ClaimTiles(run, collectBase));
        TryClaimBottomSpecialTiles(collectBase);
        // What lay under the claimed run may join a new group.
        co_await engine::Run(CheckTilesToCollect(collectBase, collectToItself));
    }
    // collectBase has had its turn above. It must be a member of group, because find would
    // otherwise return end(), which erase does not accept.
    group.erase(std::find(group.begin(), group.end(), collectBase));
    for (HexTileBase* cell : group)
        co_await engine::Run(CheckTilesToCollect(cell, collectToItself));
}

Routine HexTileBoardController::TransferTiles(std::vector<HexTile*> tiles, HexTileBase* tileBase) {
    std::reverse(tiles.begin(), tiles.end());  // the source's top tile lands lowest
    TileUtility::SetParent(tiles, &tileBase->transform());
    TileUtility::TransferTiles(tiles, *tileBase);
    AudioService* audio = _audioService;
    engine::Sequence hops = TileAnimUtility::PlayTransferTiles(
        tiles, *tileBase, [audio] { audio->PlayStackTransferSound(); });
    co_await engine::Completion(hops);
}

Routine HexTileBoardController::ClaimTiles(std::vector<HexTile*> tiles, HexTileBase* claimBase) {
    std::reverse(tiles.begin(), tiles.end());
    // The tiles leave their cell before the spin-out starts, and colour and count are kept in
    // locals, so the closing event needs nothing from the tiles after the wait.
    TileUtility::LeaveBase(tiles);
    int color = tiles.front()->ColorIndex();
    int count = static_cast<int>(tiles.size());
    OnClaim.Raise(color, count);
    AudioService* audio = _audioService;
    engine::Sequence spinOut =
        TileAnimUtility::PlayDisappear(tiles, [audio] { audio->PlayClaimSound(); });
    co_await engine::Completion(spinOut);
    codebase::Haptic::Medium();
    OnClaimAnimComplete.Raise(claimBase, color, count);
}

void HexTileBoardController::TryClaimBottomSpecialTiles(HexTileBase* claimBase) {
    engine::Check(claimBase != nullptr, "TryClaimBottomSpecialTiles needs a cell");
    if (claimBase->IsEmpty()) return;
    HexTile* top = claimBase->TopTile();
    int color = top->ColorIndex();
    if (color != ImmovableBallColor && color != ButterflyColor) return;
    codebase::Haptic::Heavy();
    _audioService->PlayButterflyRevealSound();
    OnClaim.Raise(color, 1);
    if (color == ImmovableBallColor) {
        // The flight is not awaited, so an action can end with the ball still in the air and
        // OnClaimAnimComplete can follow OnPlayerActionEnded.
        RevealBall(*top, claimBase);
        return;
    }
    top->gameObject().SetActive(false);
    TileUtility::LeaveBase(*top);
    OnClaimAnimComplete.Raise(claimBase, ButterflyColor, 1);
}

// The ball leaves its cell at once; it flies to its task display when the level has one, and
// stays where it is otherwise.
void HexTileBoardController::RevealBall(HexTile& ball, HexTileBase* claimBase) {
    if (auto* special = dynamic_cast<SpecialTile*>(&ball); special && special->Arrow())
        engine::DOScale(special->Arrow()->transform(), 0.0f, ArrowShrinkSeconds);
    if (TaskDisplay* display = _taskService->GetTaskDisplay(ImmovableBallColor)) {
        engine::GameObject* object = &ball.gameObject();
        engine::Sequence flight =
            _taskService->SendObjectToTask(*object, ball.transform().Position(), *display);
        // Wrapped, so the flight keeps its own completion.
        engine::Tweens::NewSequence()
            .Append(flight)
            .BindTo(ball.Life())
            .OnComplete([this, object, claimBase] {
                object->SetActive(false);
                OnClaimAnimComplete.Raise(claimBase, ImmovableBallColor, 1);
            });
        TileUtility::LeaveBase(ball);
        return;
    }
    TileUtility::LeaveBase(ball);
    // Nowhere to fly: an any-colour task it counted toward still sees it land.
    OnClaimAnimComplete.Raise(claimBase, ImmovableBallColor, 1);
}

}  // namespace game
