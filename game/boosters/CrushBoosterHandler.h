#pragma once
// The crush booster: its button pauses the game and opens its info panel; the next stack the
// player taps is smashed by the hammer and its tiles vanish, and only then is the price paid.
// A butterfly or ball at the bottom of the stack stays and is claimed once the smash is over.
// The same crush routine, without payment, clears stacks for a play-on after a fail.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/boosters/Booster.h"
#include "game/boosters/Hammer.h"

namespace game {

class BoosterService;
class GridService;
class HexTileBase;
class HexTileBoardController;
class InputHandler;
class SaveLoadService;

class CrushBoosterHandler final : public Booster {
public:
    static constexpr float DisappearStepSeconds = 0.03f;

    engine::Event<> OnComplete;           // crush mode ended, with or without a crush
    engine::Event<> OnCrushBaseSelected;  // a tapped stack was crushed

    // Scene setting: registered with the object pool.
    Hammer* hammerTemplate = nullptr;

    bool IsOn() const { return _isOn; }

    // The base initialisation, then the pool of hammers and the taps of the input handler.
    void Init(codebase::ServiceLocator* locator, std::string id, int defaultTokenCount, int cost,
              int unlockLevel, bool oneTimeUsable) override;
    // Enters crush mode: pauses, keeps taps coming, opens the info panel. Pays nothing yet.
    void Use() override;
    // In crush mode, a tap on a stack with tiles crushes it, pays, and ends crush mode.
    void OnTileBaseClicked(HexTileBase* tileBase, engine::Vec3 position);
    // The smash, the tiles out of the cell at once and their disappearance after it; the bottom
    // special tile, if any, is claimed at the end. Returns the playing sequence.
    engine::Sequence CrushTileBase(HexTileBase& tileBase);
    // Leaves crush mode without anything further: resume, close the info panel, OnComplete.
    void EndCrushBooster();

protected:
    // The base rule, and not in crush mode nor on an empty board.
    bool IsUsable() const override;

private:
    bool _isOn = false;
    codebase::ServiceLocator* _locator = nullptr;
    HexTileBoardController* _boardController = nullptr;
    GridService* _gridService = nullptr;
    InputHandler* _inputHandler = nullptr;
    BoosterService* _boosterService = nullptr;
    SaveLoadService* _saveLoadService = nullptr;
};

}  // namespace game
