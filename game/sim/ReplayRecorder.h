#pragma once
// Collects the drops of a level being played into a replay: the cell of every press on a stack
// and, when a drop completes (the drag controller's OnPlaced), the move from that cell to the
// landing cell. Rejected drops and presses on pinned stacks leave nothing. A countdown that runs
// out is noted with the number of moves made by then. Made once the game
// scene has started its level, it lives as long as the caller keeps it; the level's end does
// not stop it.
#include "engine/core/Lifetime.h"
#include "game/sim/Replay.h"

namespace game {

class GameContainer;
class HexTileBase;

class ReplayRecorder {
public:
    // Follows the services of `container`; the replay names the level the player meets at the
    // current level counter (counter + 1), with no seed of its own.
    explicit ReplayRecorder(GameContainer& container);
    // The same, with `header` naming the level (its moves are kept and recorded onto).
    ReplayRecorder(GameContainer& container, Replay header);

    const Replay& Recorded() const { return _replay; }

private:
    void Subscribe(GameContainer& container);

    engine::Lifetime _life;
    Replay _replay;
    HexTileBase* _pressed = nullptr;  // cells live as long as the scene
};

}  // namespace game
