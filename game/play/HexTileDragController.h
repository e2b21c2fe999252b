#pragma once
// Carries a grabbed stack under the finger and drops it on the cell beneath, or flies it back.
#include <vector>

#include "codebase/container/Dependency.h"
#include "game/app/GameMonoService.h"
#include "game/level/SaveLoadService.h"

namespace game {

class HexTileBase;

class HexTileDragController : public MyGameMonoService {
public:
    engine::Event<> OnDragStart;                        // a stack was grabbed
    engine::Event<> OnDragEnd;                          // a grab ended, by a drop or a return
    engine::Event<std::vector<HexTileBase*>> OnPlaced;  // a drop completed: the landing cell

    // Successful drops in this level (a restored level starts from its saved count).
    int MoveCount() const { return _moveCount; }
    void SetMoveCount(int count) { _moveCount = count; }

    void Init(codebase::Container& container) override {
        MyGameMonoService::Init(container);
        if (_saveLoadService) _moveCount = _saveLoadService->SavedMoveCount();
    }

private:
    codebase::Dependency<SaveLoadService> _saveLoadService{this};
    int _moveCount = 0;
};

}  // namespace game
