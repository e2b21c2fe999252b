#pragma once
// One step of a quest bar: so much progress to make for a coin prize. Progress is stored under
// the condition's key (its kind's id followed by the bar's and the condition's positions), so it
// carries across levels and runs; GainedProgress is what was added since Init.
#include <string>

namespace codebase {
class ServiceLocator;
}

namespace game {

class QuestCondition {
public:
    // Content.
    int amountToMetCondition = 1;
    std::string conditionDescription;  // "[amount]" stands for the number to show
    int prize = 0;                     // coins

    virtual ~QuestCondition() = default;

    const std::string& Description() const { return _description; }
    int Prize() const { return prize; }
    int AmountToMetCondition() const { return amountToMetCondition; }
    int GainedProgress() const { return _gainedProgress; }
    // The stored progress, capped at the amount; setting stores the value as given.
    int ConditionProgress() const;
    void SetConditionProgress(int progress);
    bool IsConditionMet() const;
    const std::string& ProgressKey() const { return _progressKey; }

    // `conditionID` is the bar's identifier followed by this condition's position ("00").
    virtual void Init(const std::string& conditionID, codebase::ServiceLocator* locator);
    virtual std::string GetID() const = 0;
    // Adds whatever progress one won level makes.
    virtual void CheckCondition() = 0;

    // Adds `amount` on top of the capped stored progress.
    void AddProgress(int amount);
    void Complete() { SetConditionProgress(amountToMetCondition); }
    void Reset() { SetConditionProgress(0); }

protected:
    int StoredProgress() const;

    codebase::ServiceLocator* _locator = nullptr;
    std::string _description;
    std::string _progressKey;
    int _gainedProgress = 0;
};

enum class ConditionType { ReachLevel = 0, PlayLevel = 1 };

// A number of levels to win (PlayLevel), or a level number to reach (ReachLevel): every win
// makes one step. A ReachLevel description names the level number still to reach.
class LevelCondition final : public QuestCondition {
public:
    static constexpr const char* ProgressKeyPrefix = "level-condition-progress-key";

    ConditionType conditionType = ConditionType::PlayLevel;

    void Init(const std::string& conditionID, codebase::ServiceLocator* locator) override;
    std::string GetID() const override { return ProgressKeyPrefix; }
    void CheckCondition() override { AddProgress(1); }
};

}  // namespace game
