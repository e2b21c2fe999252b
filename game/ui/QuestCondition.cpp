/*
 * Keeps a quest step's progress in the engine's preferences and builds the text that describes it.
 * Init must come first, since it forms the key that reads and writes go through. Apart from the
 * gain since Init, no progress is cached, so the next read sees whatever was last stored.
 */
#include "game/ui/QuestCondition.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "codebase/container/ServiceLocator.h"
#include "engine/storage/Prefs.h"
#include "game/level/PlayerInventory.h"

namespace game {

namespace {

std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    // The search goes on after the inserted value, so a value that itself contains the token is
    // not replaced again.
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

}  // namespace

int QuestCondition::StoredProgress() const {
    return engine::CurrentPrefs().GetInt(_progressKey, 0);
}

int QuestCondition::ConditionProgress() const {
    return std::min(StoredProgress(), amountToMetCondition);
}

void QuestCondition::SetConditionProgress(int progress) {
    engine::CurrentPrefs().SetInt(_progressKey, progress);
}

bool QuestCondition::IsConditionMet() const {
    return StoredProgress() >= amountToMetCondition;
}

void QuestCondition::Init(const std::string& conditionID, codebase::ServiceLocator* locator) {
    _locator = locator;
    _gainedProgress = 0;
    _progressKey = GetID() + conditionID;
    _description = conditionDescription;
}

void QuestCondition::AddProgress(int amount) {
    _gainedProgress += amount;
    // The cap comes before the addition: with an amount of 5 and 9 stored, adding 1 stores 6, not
    // 10.
    SetConditionProgress(std::min(StoredProgress(), amountToMetCondition) + amount);
}

void LevelCondition::Init(const std::string& conditionID, codebase::ServiceLocator* locator) {
    QuestCondition::Init(conditionID, locator);
    int shown = amountToMetCondition;
    // With amount 10, level index 4 and progress 3 the text names 10 + 4 - 3 = 11. While index and
    // progress rise together, that number stays put.
    if (conditionType == ConditionType::ReachLevel) {
        auto* inventory = locator ? locator->Resolve<PlayerInventory>() : nullptr;
        int levelIndex = inventory ? inventory->GetAmount<LevelItem>() : 0;
        // In 64 bits: the stored progress is outside input and may be anything.
        const std::int64_t level =
            std::int64_t{amountToMetCondition} + levelIndex - ConditionProgress();
        // Clamped before the cast, so the narrowing cannot change the value.
        shown = static_cast<int>(std::clamp<std::int64_t>(level, INT_MIN, INT_MAX));
    }
    _description = ReplaceAll(conditionDescription, "[amount]", std::to_string(shown));
}

}  // namespace game
