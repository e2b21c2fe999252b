#pragma once
// Turns one drop into a self-settling player action: the announced stacks spawn, same-coloured
// tops merge along their paths, long runs are claimed and exposed special tiles revealed. One
// action runs at a time; drops that arrive meanwhile are queued and resolved inside it. Every
// routine of an action runs on this service, so stopping them all stops the action at once
// (the tap-to-skip of a won level); IsPlaying then stays set and input stays off.
#include <deque>
#include <vector>

#include "codebase/remote/RemoteAttribute.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/app/GameMonoService.h"
#include "game/board/GridService.h"

namespace game {

class AudioService;
class HexTile;
class HexTileBase;
class HexTileManager;
class InputHandler;
class TaskService;

class HexTileBoardController final : public MyGameMonoService {
public:
    // Every handler list runs in service installation order.
    engine::Event<> OnPlayerActionStarted, OnPlayerActionEnded;  // exactly once per action
    engine::Event<int, int> OnClaim;  // (colour, count), before the claim animation
    engine::Event<HexTileBase*, int, int> OnClaimAnimComplete;  // (cell, colour, count)

    // Class-wide: divides every duration of a transfer's animation.
    static float TransferTileSpeed() { return _transferTileSpeed; }
    bool IsPlaying() const { return _isPlaying; }
    // The length of a top run that is claimed: the tallest a stack of one colour grows.
    int ClaimThreshold() const { return _claimThreshold; }

    void Init(codebase::Container& container) override;
    // A drop: starts an action, or is queued into the running one. The list is copied.
    void OnTilesPlaced(std::vector<HexTileBase*> tileBases);
    // Reveals the cell's top tile when it is a butterfly or a ball: OnClaim(colour, 1) at once.
    // A butterfly is then done (OnClaimAnimComplete at once); a ball leaves the cell and flies
    // to its task icon, raising OnClaimAnimComplete on arrival, or, when the level shows no
    // ball task, stays where it is and is done at once like a butterfly. Also used by the
    // crush booster after it cleared a stack's top.
    void TryClaimBottomSpecialTiles(HexTileBase* claimBase);
    // After stacks were taken off the board outside an action (a crush, a play-on): when none
    // is left to pick up, the board runs an action of its own without a drop, so the announced
    // stacks come and the action's end opens new previews and tests the board.
    void SettleIfNothingToPlay();

private:
    engine::Routine StartCollecting(std::vector<HexTileBase*> tileBases);
    engine::Routine SpawnPreviews();
    engine::Routine StartSortedCollect(std::vector<HexTileBase*> tileBases, bool collectToItself);
    engine::Routine CheckTilesToCollect(HexTileBase* tileBase, bool collectToItself);
    engine::Routine TransferTiles(std::vector<HexTile*> tiles, HexTileBase* tileBase);
    engine::Routine ClaimTiles(std::vector<HexTile*> tiles, HexTileBase* claimBase);
    void RevealBall(HexTile& ball, HexTileBase* claimBase);
    void FallBackFromBadTunables();

    InputHandler* _inputHandler = nullptr;
    AudioService* _audioService = nullptr;
    HexTileManager* _hexTileManager = nullptr;
    TaskService* _taskService = nullptr;  // resolved in Init: it needs this
    codebase::Dependency<GameManager> _manager{this};
    codebase::Dependency<GridService> _gridService{this};

    REMOTE(int, _claimThreshold, 10);  // a top run this long is claimed
    REMOTE_STATIC(float, _transferTileSpeed, 1.5f);

    std::deque<std::vector<HexTileBase*>> _queuedBases;  // drops made during the action
    bool _recalculate = false;  // a drop arrived: the transfer plan in progress is stale
    bool _isPlaying = false;
};

}  // namespace game
