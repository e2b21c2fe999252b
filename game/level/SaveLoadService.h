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
};

}  // namespace game
