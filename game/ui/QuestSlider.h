#pragma once
// One quest progress bar of the win panel: it works through its conditions in order; every
// regular win adds progress to the current one, and a met condition pays its prize as flying
// coins and hands over to the next. When all are met a looping bar starts its list again, and
// another repeats its last condition from 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/QuestCondition.h"

namespace game {

class QuestSlider final : public engine::Behaviour {
public:
    static constexpr int PrizeCoinImages = 10;

    // Scene settings.
    bool isInLoop = false;
    std::vector<std::shared_ptr<QuestCondition>> conditions;  // in order
    engine::Text* definitionText = nullptr;
    engine::Slider* prizeSlider = nullptr;
    engine::Text* progressText = nullptr;
    engine::Image* prizeIcon = nullptr;
    engine::Text* prizeAmountText = nullptr;

    QuestCondition* CurrentCondition() const { return _currentCondition; }

    // Picks the current condition and shows it: description, prize and progress.
    void Init(const std::string& sliderID, codebase::ServiceLocator* locator);
    // The animation of the progress gained since Init; an empty sequence when there is none.
    engine::Sequence HandleAnimation();
    // The win's step of progress on the current condition; when that meets it, its prize is
    // credited in the same transaction (the flying coins only show it).
    void HandleWin();
    // Completes the current condition, with its prize, and plays the rest of its progress.
    void Skip();
    void SetConditions(std::vector<std::shared_ptr<QuestCondition>> newConditions);

private:
    void PickCurrentCondition();
    void RefreshProgressText();
    engine::Sequence ProgressSequence(int amount);
    void CreditPrizeIfMet();
    engine::Sequence PrizeClaim();
    engine::Sequence ScalePrize(float scale);

    codebase::ServiceLocator* _locator = nullptr;
    QuestCondition* _currentCondition = nullptr;
    std::string _sliderID;
    engine::Sequence _progressSequence;
    bool _isAlreadyInProgress = false;
};

}  // namespace game
