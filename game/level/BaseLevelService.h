#pragma once
// The general level lists: a numbered list of level records, played through a start order once
// and then a loop order for ever. Both orders are level numbers joined by "-" and may come from
// remote configuration.
#include <memory>
#include <string>
#include <vector>

#include "codebase/inventory/Inventory.h"
#include "codebase/remote/RemoteAttribute.h"
#include "game/app/GameMonoService.h"

namespace game {

class PlayerInventory;

class BaseLevelService : public GameMonoService {
public:
    static constexpr const char* Separator = "-";

    std::vector<LevelData> allLevels;   // record n is entry n - 1 (scene content)
    std::vector<LevelData> bossLevels;  // the numbered boss-level list (scene content)

    BaseLevelService();
    ~BaseLevelService() override;

    const std::vector<LevelData>& AllLevels() const { return allLevels; }
    const std::vector<const LevelData*>& StartLevels() const { return _startLevels; }
    const std::vector<const LevelData*>& LoopLevels() const { return _loopLevels; }

    // The next level, with its place in the progression set. Called once per scene.
    virtual std::shared_ptr<BaseLevel> GetNext() = 0;

protected:
    // Default orders from the number of records: start 1..L-1 (just 1 when L <= 2), loop L..N,
    // with L = min(N, 10).
    void ComputeDefaultOrders();
    // Builds the two lists from the orders; numbers outside the list are skipped.
    void BuildLists();
    // Says `message` on stderr the first time in a run: the service starts with every scene and
    // initialises twice, and a fault of the remote tables is said once.
    static void ReportOnce(const std::string& message);

    codebase::Dependency<codebase::Inventory> _inventory{this};
    REMOTE(std::string, _startLevelOrder, "");
    REMOTE(std::string, _loopLevelOrder, "");
    REMOTE(int, _bossFirstLevel, 10);     // kept for the framework's own boss scheme
    REMOTE(int, _bossLevelInterval, 10);  // kept for the framework's own boss scheme
    std::vector<const LevelData*> _startLevels, _loopLevels;

private:
    std::vector<const LevelData*> ParseOrder(const std::string& order, const char* key) const;
};

}  // namespace game
