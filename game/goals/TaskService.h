#pragma once
// The level's tasks: counts, icons and the win test.
#include <map>
#include <memory>
#include <vector>

#include "game/app/GameMonoService.h"
#include "game/level/ColorCodes.h"

namespace game {

class TaskService : public MyGameMonoService {
public:
    // The level's tasks, in display order.
    const std::vector<LevelTaskData>& Tasks() const { return _tasks; }
    // Colour code -> tiles still to collect, lowered the moment a claim is made.
    const std::map<int, int>& RemainingColorDictionary() const { return _remainingColorDictionary; }

    // The level's tasks: its own list, or with autoTask 100 tiles of any colour and, on a board
    // of listed cells, one butterfly (ball) for each cell that starts with one.
    void HandleBeforeNewGame(std::shared_ptr<BaseLevel> level) override {
        MyGameMonoService::HandleBeforeNewGame(level);
        _tasks.clear();
        _remainingColorDictionary.clear();
        if (!CurrentLevel()) return;
        const Level& current = *CurrentLevel();
        if (!current.AutoTask()) {
            _tasks = current.Tasks();
        } else {
            _tasks.emplace_back(AnyColor, 100);
            for (int special : {ButterflyColor, ImmovableBallColor}) {
                int cells = 0;
                for (const auto& base : current.TileBases())
                    for (int color : base.tileColors)
                        if (color == special) {
                            ++cells;
                            break;
                        }
                if (current.ManuelTiles() && cells > 0) _tasks.emplace_back(special, cells);
            }
        }
        for (const auto& task : _tasks)
            _remainingColorDictionary.emplace(task.colorIndex, task.targetCount);
    }

    // `count` tiles of `colorIndex` were just claimed: they count toward the open task of their
    // colour, else toward an open any-colour task, else toward nothing.
    void OnClaim(int colorIndex, int count) {
        auto open = [&](int key) {
            auto it = _remainingColorDictionary.find(key);
            return it != _remainingColorDictionary.end() && it->second > 0
                       ? it
                       : _remainingColorDictionary.end();
        };
        auto it = open(colorIndex);
        if (it == _remainingColorDictionary.end()) it = open(AnyColor);
        if (it != _remainingColorDictionary.end()) it->second -= count;
    }

private:
    std::vector<LevelTaskData> _tasks;
    std::map<int, int> _remainingColorDictionary;
};

}  // namespace game
