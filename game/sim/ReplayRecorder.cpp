/*
 * Records a played level as a Replay by listening to the game's events. A press remembers the
 * cell, and the placement that follows turns it into one move, from the pressed cell to the first
 * placed one. The container must already hold the game manager, input handler and drag controller
 * when the recorder is built.
 */
#include "game/sim/ReplayRecorder.h"

#include "engine/core/Error.h"
#include "game/app/GameContainer.h"
#include "game/app/GameManager.h"
#include "game/board/HexTileBase.h"
#include "game/play/HexTileDragController.h"
#include "game/play/InputHandler.h"

namespace game {

namespace {

Replay CurrentLevelHeader(GameContainer& container) {
    auto* manager = container.Resolve<GameManager>();
    engine::Check(manager != nullptr, "the replay recorder needs the game manager");
    Replay header;
    // LevelIndex counts from 0 and a replay's level from 1, so index 11 is written as level 12.
    header.level = manager->LevelIndex() + 1;
    return header;
}

}  // namespace

ReplayRecorder::ReplayRecorder(GameContainer& container)
    : ReplayRecorder(container, CurrentLevelHeader(container)) {}

ReplayRecorder::ReplayRecorder(GameContainer& container, Replay header)
    : _replay(std::move(header)) {
    Subscribe(container);
}

void ReplayRecorder::Subscribe(GameContainer& container) {
    auto* input = container.Resolve<InputHandler>();
    auto* drag = container.Resolve<HexTileDragController>();
    engine::Check(input && drag,
                  "the replay recorder needs the input handler and the drag controller");
    // A later press overwrites an earlier one, so a press that led to no placement leaves no trace
    // in the moves.
    input->OnTileBaseClicked.Add(_life,
                                 [this](HexTileBase* cell, engine::Vec3) { _pressed = cell; });
    auto* manager = container.Resolve<GameManager>();
    engine::Check(manager != nullptr, "the replay recorder needs the game manager");
    manager->onGameFail.Add(_life, [this, manager] {
        if (manager->FailType == FailTypes::TimeUp)
            _replay.timeUpAfter = static_cast<int>(_replay.moves.size());
    });
    drag->OnPlaced.Add(_life, [this](std::vector<HexTileBase*> cells) {
        // A placement with no press before it has no known origin and is not recorded.
        if (!_pressed || cells.empty()) return;
        _replay.moves.push_back({_pressed->Cell()->Index(), cells.front()->Cell()->Index()});
        // Clearing the cell ties each press to one move at most; otherwise a second placement
        // would be recorded from the old origin.
        _pressed = nullptr;
    });
}

}  // namespace game
