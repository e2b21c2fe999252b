#pragma once
// Carries a grabbed stack under the finger and drops it on the cell beneath, or flies it back.
#include "game/app/GameMonoService.h"

namespace game {

class HexTileDragController : public MyGameMonoService {
public:
    engine::Event<> OnDragStart;  // a stack was grabbed
    engine::Event<> OnDragEnd;    // a grab ended, by a drop or a return

    // Successful drops in this level (a restored level starts from its saved count).
    int MoveCount() const { return _moveCount; }
    void SetMoveCount(int count) { _moveCount = count; }

private:
    int _moveCount = 0;
};

}  // namespace game
