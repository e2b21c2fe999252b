#pragma once
// The mid-level save: the board as it was when the player left.
#include <optional>

#include "game/app/GameMonoService.h"

namespace game {

class SaveLoadService : public MyGameMonoService {
public:
    // A level in progress is stored.
    bool IsSaved() const { return false; }
    // The stored level, when it reads as one.
    std::optional<LevelData> GetSavedLevel() const { return std::nullopt; }
    // Successful drops of the stored level in progress; 0 when none is stored.
    int SavedMoveCount() const { return 0; }
};

}  // namespace game
