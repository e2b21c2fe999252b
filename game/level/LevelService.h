#pragma once
// Chooses the level of each scene: a pending level (the tutorial's), else a saved level in
// progress, else a boss level when one is due, else the regular level of the level counter.
// Boss levels are offered from a configured level on, every so many levels, before the regular
// level of the same index; they come from their own rotation with configured limits.
#include <optional>

#include "game/level/BaseLevelService.h"
#include "game/level/SaveLoadService.h"

namespace game {

class LevelService final : public BaseLevelService {
public:
    // Class-wide: a level to play once, ahead of everything else; consumed by GetNext.
    static inline std::optional<LevelData> PendingLevel;

    LevelService();
    ~LevelService() override;

    void Init(codebase::Container& container) override;
    std::shared_ptr<BaseLevel> GetNext() override;
    // The regular level at an index, and where its record stands in start-then-loop order.
    std::shared_ptr<Level> GetLevel(int levelIndex, int& funnelIndex) const;
    // Jumps the player to the boss of rotation number `index` and reloads the scene.
    void OpenBossLevel(int index);

    int LevelIndex() const;
    bool IsBossLevel() const;
    int BossLevelIndex() const;
    int BossFirstLevel() const { return m_bossFirstLevel; }
    int BossLevelInterval() const { return m_bossLevelInterval; }
    const std::vector<const LevelData*>& BossRotation() const { return _bossLevelsRC; }

private:
    void ReadRemoteLevelList();
    void InitRc();
    // A boss is due and the rotation names one (else the regular level is played).
    bool IsBossOffered();
    // Where the due boss stands in the rotation; the leading entries are dropped once used.
    int BossRotationPosition();
    // The boss's number, flag and funnel place, for the boss at `position` of the rotation.
    void NumberAsBoss(Level& level, int position) const;
    std::shared_ptr<Level> BossLevel();
    void ApplyBossDetails(LevelData& record, int position) const;

    codebase::Dependency<SaveLoadService> _saveLoadService{this};
    REMOTE(std::string, _jsonLevelData, "");
    REMOTE(std::string, _bossLevelList, "-1,10");
    REMOTE(std::string, _bossLevelOrder, "1-2-3-4-5-6");
    REMOTE(std::string, _bossLevelDetails, "1,180,40;2,180,40");
    REMOTE(int, _bossStartLevelCount, 1);
    int m_bossFirstLevel = 15;
    int m_bossLevelInterval = 10;
    std::vector<const LevelData*> _bossLevelsRC;
};

}  // namespace game
