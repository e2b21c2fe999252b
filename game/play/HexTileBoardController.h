#pragma once
// Turns one drop into a self-settling player action.
#include "engine/core/Event.h"
#include "game/app/GameMonoService.h"

namespace game {

class HexTileBase;

class HexTileBoardController : public MyGameMonoService {
public:
    engine::Event<> OnPlayerActionStarted, OnPlayerActionEnded;
    engine::Event<int, int> OnClaim;  // (colour, count), before the claim animation
    engine::Event<HexTileBase*, int, int> OnClaimAnimComplete;  // (cell, colour, count)
    bool IsPlaying() const { return _isPlaying; }

private:
    bool _isPlaying = false;
};

}  // namespace game
