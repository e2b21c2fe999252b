#pragma once
// The level's tasks: counts, icons and the win test.
#include <map>

#include "game/app/GameMonoService.h"

namespace game {

class TaskService : public MyGameMonoService {
public:
    // Colour code -> tiles still to collect, lowered the moment a claim is made.
    const std::map<int, int>& RemainingColorDictionary() const { return _remainingColorDictionary; }

private:
    std::map<int, int> _remainingColorDictionary;
};

}  // namespace game
