/*
 * Chooses the level a scene plays. A pending record goes first, then a saved level, then a boss
 * when one is due, and otherwise the regular level from the start order and the loop after it.
 * Everything is worked out from the level counter in the inventory, which counts from 0, while the
 * order texts and the boss schedule count from 1. Init has to run before GetNext: it settles the
 * records and then builds the lists that point into them.
 */
#include "game/level/LevelService.h"

#include <cmath>
#include <iostream>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "game/level/LevelValidation.h"

#include "codebase/scheduling/StringExtensions.h"
#include "engine/tween/Tween.h"
#include "game/app/BaseGameManager.h"
#include "game/app/RCHelper.h"
#include "game/level/PlayerInventory.h"
#include "game/level/SaveLoadService.h"

namespace game {

using codebase::StringExtensions::ParseIntList;

LevelService::LevelService() = default;

// Class-wide, so a fault of the remote tables is reported once per run, not once per level.
void LevelService::ReportOnce(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.insert(message).second) std::cerr << "level order: " << message << '\n';
}
LevelService::~LevelService() = default;

void LevelService::Init(codebase::Container& container) {
    // The remote level list is read before anything counts the records, so it takes effect.
    _jsonLevelData = RCHelper::Instance().GetString("_jsonLevelData", _jsonLevelData);
    // Must come before BuildLists, whose lists point into allLevels, and before the defaults are
    // counted. When Init runs again the records may be replaced again, and the lists are rebuilt
    // right after.
    ReadRemoteLevelList();
    ComputeDefaultOrders();
    BaseLevelService::Init(container);
    BuildLists();
    InitRc();
}

// A remote list that does not read replaces nothing: the shipped levels stay. Each level in it
// is checked as a level file is; one with an error is left out with one line saying why.
void LevelService::ReadRemoteLevelList() {
    const std::string& text = _jsonLevelData;
    if (text.empty()) return;
    // Levels are gathered aside, so an error halfway leaves allLevels as it was. An entry that is
    // not a text rejects the whole list, while a text with a faulty level costs only that entry.
    std::vector<LevelData> levels;
    try {
        const nlohmann::json list = engine::ParseJsonInput(text, "the list");
        if (!list.is_array()) throw engine::InputError("it is not an array of texts");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                throw engine::InputError("entry " + std::to_string(i) + " is not a text");
            std::string fault;
            if (auto level = ReadCheckedLevel(list[i].get<std::string>(), fault))
                levels.push_back(std::move(*level));
            else
                ReportOnce("remote value _jsonLevelData: entry " + std::to_string(i) +
                           " is left out: " + fault);
        }
    } catch (const engine::InputError& e) {
        ReportOnce(std::string("remote value _jsonLevelData is not a level list (") + e.what() +
                   "); the shipped levels are played");
        return;
    }
    if (levels.empty()) {
        ReportOnce("remote value _jsonLevelData holds no levels; the shipped levels are played");
        return;
    }
    allLevels = std::move(levels);
}

void LevelService::InitRc() {
    _bossLevelsRC.clear();  // Init runs twice: the service is registered under two types
    auto schedule = ParseIntList(_bossLevelList.Get(), ",");
    if (schedule.isThereAnyBroken || schedule.values.size() < 2) return;
    // The check keeps the + 1 below within MaxLevelCounter. "9,5" means a first boss at level 10
    // and then one every 5 levels; a first value of -1 gives 0, which IsBossLevel reads as no
    // bosses. Each early return leaves _bossLevelsRC empty, and IsBossOffered then refuses
    // whatever the schedule fields still hold.
    if (schedule.values[0] < -1 || schedule.values[0] >= MaxLevelCounter ||
        schedule.values[1] > MaxLevelCounter) {
        ReportOnce("the boss schedule _bossLevelList \"" + _bossLevelList.Get() +
                   "\" names levels beyond " + std::to_string(MaxLevelCounter + 1) +
                   "; no boss is offered");
        return;
    }
    m_bossFirstLevel = schedule.values[0] + 1;
    m_bossLevelInterval = schedule.values[1];
    for (int n : ParseIntList(_bossLevelOrder.Get(), Separator).values)
        if (n >= 1 && n <= static_cast<int>(bossLevels.size())) _bossLevelsRC.push_back(&bossLevels[n - 1]);
}

int LevelService::LevelIndex() const { return _inventory->GetAmount<LevelItem>(); }

// With first level 10 and interval 5, counter 9 (level 10) and counter 14 (level 15) are due,
// while counter 12 is not, as 13 - 10 leaves 3. When LastBossLevelItem equals the counter the
// answer is false, and the regular level of that number is played.
bool LevelService::IsBossLevel() const {
    int n = LevelIndex();
    if (m_bossFirstLevel <= 0) return false;
    if (m_bossLevelInterval <= 0) {
        ReportOnce("the boss schedule _bossLevelList has an interval of 0 or less; no boss is offered");
        return false;
    }
    if (n + 1 < m_bossFirstLevel) return false;
    if ((n + 1 - m_bossFirstLevel) % m_bossLevelInterval != 0) return false;
    return _inventory->GetAmount<LastBossLevelItem>() != n;
}

// Bosses count from 0: with first level 10 and interval 5, counter 9 gives 0 and counter 14 gives
// 1. floor rounds down below the first boss too, so counter 8 gives -1, not 0. The interval must
// not be 0; on the way from GetNext, IsBossLevel has ruled that out.
int LevelService::BossLevelIndex() const {
    return static_cast<int>(std::floor(static_cast<float>(LevelIndex() - m_bossFirstLevel + 1) /
                                       static_cast<float>(m_bossLevelInterval)));
}

std::shared_ptr<BaseLevel> LevelService::GetNext() {
    // Used up by one call: the record is moved out and cleared, so the next call chooses normally.
    // The level keeps its default numbers.
    if (PendingLevel) {
        LevelData pending = std::move(*PendingLevel);
        PendingLevel.reset();
        return pending.Get();
    }
    const bool boss = IsBossOffered();
    if (_saveLoadService && _saveLoadService->IsSaved()) {
        // When no saved level comes back, the choice goes on below as if nothing had been saved.
        if (auto saved = _saveLoadService->GetSavedLevel()) {
            // A restored level carries the numbers a fresh start of it would have.
            auto level = saved->Get();
            if (boss) {
                NumberAsBoss(*level, BossRotationPosition());
                return level;
            }
            int funnel = 0;
            // Called only for the funnel position; the level it makes is dropped.
            GetLevel(LevelIndex(), funnel);
            level->Index = LevelIndex();
            level->IndexOnFunnel = funnel;
            level->IsBossLevel = false;
            return level;
        }
    }
    if (boss) return BossLevel();
    int funnel = 0;
    auto level = GetLevel(LevelIndex(), funnel);
    level->Index = LevelIndex();
    level->IndexOnFunnel = funnel;
    return level;
}

bool LevelService::IsBossOffered() {
    if (!IsBossLevel()) return false;
    if (!_bossLevelsRC.empty()) return true;
    ReportOnce("a boss is due but _bossLevelOrder names no boss level; the regular level is played");
    return false;
}

// Returns a place from 0 to count - 1 in the rotation. Once the leading bosses have been played it
// removes them from _bossLevelsRC, so it may run only once after each InitRc: a second call would
// remove more. With 4 bosses, 1 of them leading, and boss index 5, three remain and (5 - 1) % 3
// gives place 1.
int LevelService::BossRotationPosition() {
    int b = BossLevelIndex();
    int offset = 0;
    // Needs a non-empty list, which IsBossOffered makes sure of. The upper limit keeps at least
    // one boss in the rotation, so the modulo never divides by 0.
    int leading = std::clamp(_bossStartLevelCount.Get(), 0, static_cast<int>(_bossLevelsRC.size()) - 1);
    if (b >= _bossStartLevelCount) {
        _bossLevelsRC.erase(_bossLevelsRC.begin(), _bossLevelsRC.begin() + leading);
        offset = _bossStartLevelCount;
    }
    int count = static_cast<int>(_bossLevelsRC.size());
    return ((b - offset) % count + count) % count;
}

void LevelService::NumberAsBoss(Level& level, int position) const {
    int b = BossLevelIndex();
    level.Index = b;
    level.IsBossLevel = true;
    level.IndexOnFunnel = b < static_cast<int>(_bossLevelsRC.size()) ? position + 1 : position + 3;
}

std::shared_ptr<Level> LevelService::BossLevel() {
    int i = BossRotationPosition();
    // A deep copy, so neither the details applied next nor changes to the lists during play reach
    // the boss record itself.
    LevelData record = _bossLevelsRC[static_cast<size_t>(i)]->Clone();
    ApplyBossDetails(record, i + 1);
    auto level = record.Get();
    NumberAsBoss(*level, i);
    return level;
}

// Entries are "place,seconds,moves" joined by ";", with places counted from 1. For place 3,
// "2,90,30;3,120,25" skips the first entry and sets 2 minutes and 25 moves. Broken or short
// entries are passed over, the first match wins, and without a match the record keeps its own
// values.
void LevelService::ApplyBossDetails(LevelData& record, int position) const {
    std::string details = _bossLevelDetails;
    size_t start = 0;
    for (;;) {
        size_t end = details.find(';', start);
        auto part = ParseIntList(details.substr(start, end == std::string::npos ? end : end - start), ",");
        if (!part.isThereAnyBroken && part.values.size() >= 3 && part.values[0] == position) {
            record.time = static_cast<float>(part.values[1]) / 60.0f;
            record.moveCount = part.values[2];
            return;
        }
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

std::shared_ptr<Level> LevelService::GetLevel(int levelIndex, int& funnelIndex) const {
    engine::Check(!allLevels.empty(), "the level service has no levels to play");
    // An order that names no playable level falls back to the whole list.
    std::vector<const LevelData*> everything;
    for (const auto& record : allLevels) everything.push_back(&record);
    const auto& start = _startLevels;
    if (_loopLevels.empty() && levelIndex >= static_cast<int>(start.size()))
        ReportOnce("the loop order _loopLevelOrder names no level; the start order is played again");
    // Never empty: with both orders empty it is the whole list, which the check above guarantees
    // has a record. The modulo below relies on that.
    const auto& loop = _loopLevels.empty() ? (start.empty() ? everything : start) : _loopLevels;
    int startCount = static_cast<int>(start.size());
    // With 9 start and 16 loop levels, index 8 is the last start level, 9 the first loop level,
    // and 25 the first loop level again, as (25 - 9) % 16 is 0.
    const LevelData* record =
        levelIndex < startCount
            ? start[static_cast<size_t>(levelIndex)]
            : loop[static_cast<size_t>((levelIndex - startCount) % static_cast<int>(loop.size()))];
    // Looked up by record, not by index, so a level has the same position on every round of the
    // loop; index 25 above gives 9 again. A record in both orders takes its start position.
    auto inStart = std::find(start.begin(), start.end(), record);
    funnelIndex = inStart != start.end()
                      ? static_cast<int>(inStart - start.begin())
                      : startCount + static_cast<int>(std::find(loop.begin(), loop.end(), record) -
                                                      loop.begin());
    return record->Get();
}

void LevelService::OpenBossLevel(int index) {
    engine::Tweens::KillAll();
    // The reverse of BossLevelIndex: with first level 10 and interval 5, boss 1 sets the counter
    // to 14, where level 15 is due.
    _inventory->SetAmount<LevelItem>(m_bossFirstLevel + index * m_bossLevelInterval - 1);
    _inventory->SetAmount<LastBossLevelItem>(0);
    BaseGameManager::ReloadScene();
}

}  // namespace game
