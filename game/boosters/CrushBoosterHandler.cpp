/*
 * Runs crush mode from the button to the smashed stack. Use pauses the game and turns input back
 * on; a tap on a filled cell then goes through CrushTileBase, the save with its payment, and
 * EndCrushBooster, which resumes the game. CrushTileBase holds no mode or payment logic, so the
 * grid service can call the same routine for a play-on. The smash animation outlasts crush mode:
 * the board is settled only when the returned sequence completes.
 */
#include "game/boosters/CrushBoosterHandler.h"

#include <algorithm>

#include "codebase/container/ServiceLocator.h"
#include "codebase/pool/Pool.h"
#include "game/app/GameManager.h"
#include "game/app/QuibAnalytics.h"
#include "game/board/GridService.h"
#include "game/board/HexTile.h"
#include "game/board/HexTileBase.h"
#include "game/board/TileUtility.h"
#include "game/boosters/BoosterService.h"
#include "game/level/ColorCodes.h"
#include "game/level/SaveLoadService.h"
#include "game/play/HexTileBoardController.h"
#include "game/play/InputHandler.h"
#include "game/play/TileAnimUtility.h"

namespace game {

void CrushBoosterHandler::Init(codebase::ServiceLocator* locator, std::string id,
                               int defaultTokenCount, int cost, int unlockLevel,
                               bool oneTimeUsable) {
    Booster::Init(locator, std::move(id), defaultTokenCount, cost, unlockLevel, oneTimeUsable);
    _locator = locator;
    _boardController = locator->Resolve<HexTileBoardController>();
    _gridService = locator->Resolve<GridService>();
    _inputHandler = locator->Resolve<InputHandler>();
    _boosterService = locator->Resolve<BoosterService>();
    _saveLoadService =
        dynamic_cast<SaveLoadService*>(locator->ResolveMonoService(typeid(SaveLoadService)));
    // The booster service and the save service may be absent, and later code tests them for null;
    // these three are used unguarded.
    engine::Check(_boardController && _gridService && _inputHandler,
                  "the crush booster needs the board controller, the grid and the input handler");
    if (hammerTemplate) codebase::Pool::AddPoolTemplate(hammerTemplate, nullptr, 1, false);
    // A play-on after a fail opens up space with the same crush, unpaid.
    _gridService->SetStackCrusher([this](HexTileBase& tileBase) { CrushTileBase(tileBase); });
    _inputHandler->OnTileBaseClicked.Add(
        Life(), [this](HexTileBase* tileBase, engine::Vec3 p) { OnTileBaseClicked(tileBase, p); });
}

void CrushBoosterHandler::Use() {
    _isOn = true;
    // Pausing switches input off; taps must still arrive. The drag controller ignores them
    // while the game is paused.
    _gameManager->Pause();
    _inputHandler->SetInputsOn(true);
    if (_boosterService) _boosterService->OpenInfoPanel(*this);
    // Marked as used on entering the mode, although the price is paid only after a stack has been
    // tapped.
    _isUsed = true;
    RefreshTexts();
    RefreshInteractable();
    OnUse.Raise();
    QuibAnalytics::LogCustom("_hammerButtonClicked");
}

void CrushBoosterHandler::OnTileBaseClicked(HexTileBase* tileBase, engine::Vec3) {
    // A tap on an empty cell leaves crush mode running, so the player can pick again at no cost.
    if (!_isOn || !tileBase || tileBase->IsEmpty()) return;
    // The crush comes before the save because it takes the tiles out of the cell at once, not at
    // the end of the animation.
    CrushTileBase(*tileBase);
    // The price and the board without the stack are stored together.
    if (_saveLoadService)
        _saveLoadService->SaveCrush(*tileBase, [this] { PayTheCost(); });
    else
        PayTheCost();
    OnCrushBaseSelected.Raise();
    EndCrushBooster();
    QuibAnalytics::LogCustom("_hammerUsed");
}

void CrushBoosterHandler::EndCrushBooster() {
    // Cleared before the refreshes below, since IsUsable answers no as long as it is set.
    _isOn = false;
    _gameManager->Resume();
    if (_boosterService) _boosterService->CloseInfoPanel();
    RefreshTexts();
    RefreshInteractable();
    OnComplete.Raise();
}

engine::Sequence CrushBoosterHandler::CrushTileBase(HexTileBase& tileBase) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (Hammer* hammer = hammerTemplate ? codebase::Pool::Get(hammerTemplate) : nullptr) {
        hammer->Init(_locator);
        sequence.Append(hammer->PlaySmash(tileBase));
    } else {
        // Without a hammer the same 1.3 seconds pass, so the tiles vanish at the usual moment.
        sequence.AppendInterval(Hammer::SmashSeconds);
    }

    // A copy, bottom tile first, so erasing and reversing it leaves the cell's own list alone.
    // With a butterfly under three tiles, the butterfly is dropped from the copy and stays in the
    // cell, while the three leave it, top one first.
    std::vector<HexTile*> tiles = tileBase.HoldingTiles();
    if (!tiles.empty()) {
        int bottom = tiles.front()->ColorIndex();
        if (bottom == ButterflyColor || bottom == ImmovableBallColor) tiles.erase(tiles.begin());
    }
    std::reverse(tiles.begin(), tiles.end());
    TileUtility::LeaveBase(tiles);
    if (!tiles.empty()) sequence.Append(TileAnimUtility::PlayDisappear(tiles));

    HexTileBoardController* board = _boardController;
    HexTileBase* cell = &tileBase;  // the sequence is bound to the cell
    return sequence.BindTo(tileBase.Life()).OnComplete([board, cell] {
        // The special tile left at the bottom is claimed first, so that the check for a finished
        // board sees the cell without it.
        board->TryClaimBottomSpecialTiles(cell);
        board->SettleIfNothingToPlay();
    });
}

bool CrushBoosterHandler::IsUsable() const {
    if (_isOn || _gridService->IsAllBasesEmpty()) return false;
    return Booster::IsUsable();
}

}  // namespace game
