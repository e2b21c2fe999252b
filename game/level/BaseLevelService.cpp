/*
 * Turns the two order texts into lists of pointers into allLevels, and derives default texts from
 * the number of records. The records have to be in place first: the defaults count them and the
 * lists point at them. Refilling allLevels leaves those pointers stale until BuildLists runs
 * again.
 */
#include "game/level/BaseLevelService.h"

#include <iostream>
#include <set>

#include "codebase/inventory/Inventory.h"
#include "codebase/scheduling/StringExtensions.h"

namespace game {

BaseLevelService::BaseLevelService() = default;
BaseLevelService::~BaseLevelService() = default;

void BaseLevelService::ReportOnce(const std::string& message) {
    static std::set<std::string> reported;
    if (reported.insert(message).second) std::cerr << "level order: " << message << '\n';
}

void BaseLevelService::ComputeDefaultOrders() {
    int count = static_cast<int>(allLevels.size());
    int last = std::min(count, 10);
    auto join = [](int from, int to) {
        std::string text;
        for (int n = from; n <= to; ++n) text += (text.empty() ? "" : Separator) + std::to_string(n);
        return text;
    };
    // 25 records give start 1 to 9 and loop 10 to 25; 2 records give "1" and "2". With no records
    // the loop text is empty, since join(1, 0) adds nothing.
    _startLevelOrder = last <= 2 ? std::string("1") : join(1, last - 1);
    _loopLevelOrder = join(std::max(last, 1), count);
}

std::vector<const LevelData*> BaseLevelService::ParseOrder(const std::string& order,
                                                           const char* key) const {
    std::vector<const LevelData*> list;
    auto numbers = codebase::StringExtensions::ParseIntList(order, Separator);
    if (numbers.isThereAnyBroken)
        ReportOnce(std::string(key) + " \"" + order +
                   "\" has parts that are not level numbers; they are skipped");
    // Order and repeats are kept, so a number listed twice is played twice.
    for (int n : numbers.values)
        if (n >= 1 && n <= static_cast<int>(allLevels.size())) list.push_back(&allLevels[n - 1]);
    return list;
}

void BaseLevelService::BuildLists() {
    _startLevels = ParseOrder(_startLevelOrder, "_startLevelOrder");
    _loopLevels = ParseOrder(_loopLevelOrder, "_loopLevelOrder");
}

}  // namespace game
