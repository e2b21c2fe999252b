/*
 * Runs a quest bar in two stages: the result is stored first and the slider catches up later.
 * HandleWin and Skip write progress and prize at once, while the slider still shows the older
 * value; ProgressSequence then moves it by the amount gained. When the condition is met, the
 * sequence also plays the prize claim, empties the bar and calls Init again, which picks the next
 * condition. Init must have run before anything else, as the other steps use the current condition
 * it picks.
 */
#include "game/ui/QuestSlider.h"

#include "codebase/container/ServiceLocator.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/boosters/CoinService.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

void QuestSlider::Init(const std::string& sliderID, codebase::ServiceLocator* locator) {
    engine::Check(!conditions.empty(), "a quest slider needs at least one condition");
    _sliderID = sliderID;
    _locator = locator;
    PickCurrentCondition();
    prizeAmountText->SetText(std::to_string(_currentCondition->Prize()));
    definitionText->SetText(_currentCondition->Description());
    // The maximum goes first, so the value is placed in this condition's range and not in that of
    // the one before.
    prizeSlider->SetMaxValue(static_cast<float>(_currentCondition->AmountToMetCondition()));
    prizeSlider->SetValue(static_cast<float>(_currentCondition->ConditionProgress()));
    RefreshProgressText();
}

void QuestSlider::PickCurrentCondition() {
    _currentCondition = nullptr;
    for (size_t i = 0; i < conditions.size(); ++i) {
        // The key ends in the condition's position: bar "0" gives its second condition "01".
        // Reordering the list therefore hands stored progress to other conditions. The search
        // stops at the first unmet condition, so those after it stay without a key until their
        // turn.
        conditions[i]->Init(_sliderID + std::to_string(i), _locator);
        if (!conditions[i]->IsConditionMet()) {
            _currentCondition = conditions[i].get();
            return;
        }
    }
    if (isInLoop) {
        // Getting here means the loop above initialised every condition, so each has its key for
        // the reset.
        for (auto& condition : conditions) condition->Reset();
        // Initialised again because a description can depend on progress: a ReachLevel step of 10
        // at level index 4 says 4 while met and 14 once reset.
        conditions.front()->Init(_sliderID + "0", _locator);
        _currentCondition = conditions.front().get();
    } else {
        // Only the last one is reset. The earlier ones stay met, so the next pick passes over them
        // and finds this one again.
        conditions.back()->Reset();
        _currentCondition = conditions.back().get();
    }
}

void QuestSlider::RefreshProgressText() {
    // The cast drops the fraction, so a slider passing 2.7 of 5 reads "2/5".
    progressText->SetText(std::to_string(static_cast<int>(prizeSlider->Value())) + "/" +
                          std::to_string(static_cast<int>(prizeSlider->MaxValue())));
}

engine::Sequence QuestSlider::HandleAnimation() {
    if (_currentCondition->GainedProgress() <= 0) return Tweens::NewSequence();
    return ProgressSequence(_currentCondition->GainedProgress());
}

void QuestSlider::HandleWin() {
    engine::CurrentPrefs().Batch([this](engine::Prefs&) {
        // Must come before the credit, which looks at the progress stored here.
        _currentCondition->CheckCondition();
        CreditPrizeIfMet();
    });
}

void QuestSlider::Skip() {
    // Read before Complete overwrites it: with 3 of 5 done, 5 - 3 = 2 steps are left to animate.
    int before = _currentCondition->ConditionProgress();
    engine::CurrentPrefs().Batch([this](engine::Prefs&) {
        _currentCondition->Complete();
        CreditPrizeIfMet();
    });
    ProgressSequence(_currentCondition->AmountToMetCondition() - before);
}

// A met condition is never left without its prize, nor its prize paid twice: the coins go with
// the progress that meets it, and the claim animation later shows them arriving.
void QuestSlider::CreditPrizeIfMet() {
    if (_currentCondition->IsConditionMet())
        _locator->Resolve<CoinService>()->CreditBeforeClaim(_currentCondition->Prize());
}

void QuestSlider::SetConditions(std::vector<std::shared_ptr<QuestCondition>> newConditions) {
    conditions = std::move(newConditions);
}

engine::Sequence QuestSlider::ProgressSequence(int amount) {
    // A call made while the bar is moving gets the running sequence back, and its own amount is
    // not added.
    if (_isAlreadyInProgress) return _progressSequence;
    _isAlreadyInProgress = true;
    auto refresh = [this] { RefreshProgressText(); };
    engine::Sequence sequence = Tweens::NewSequence().Append(
        engine::DOValue(*prizeSlider, prizeSlider->Value() + static_cast<float>(amount), 0.35f)
            .SetEase(Ease::InQuad)
            .OnUpdate(refresh));
    // Decided while the sequence is being built, not when it plays, so the progress has to be
    // stored before this call.
    if (_currentCondition->IsConditionMet()) {
        sequence.Append(PrizeClaim())
            .Join(ScalePrize(0))
            .Append(engine::DOValue(*prizeSlider, 0, 0.5f).OnUpdate(refresh).OnComplete([this] {
                // Runs once the bar is back at 0 and the prize is scaled away, so the new texts
                // appear with the next condition. It also clears that condition's gained progress,
                // which keeps HandleAnimation from playing it twice.
                Init(_sliderID, _locator);
                engine::DOPunchScale(progressText->transform(), Vec3::One() * 0.2f, 0.5f);
                engine::DOPunchScale(definitionText->transform(), Vec3::One() * 0.2f, 0.5f);
            }))
            .Append(ScalePrize(1));
    }
    // The callbacks hold this object, so the sequence is bound to its lifetime.
    sequence.OnComplete([this] { _isAlreadyInProgress = false; }).BindTo(Life());
    _progressSequence = sequence;
    return sequence;
}

engine::Sequence QuestSlider::PrizeClaim() {
    auto* coins = _locator->Resolve<CoinService>();
    // The prize is read as the sequence is built, while the met condition is still the current
    // one.
    return coins->ShowCreditedClaim(_currentCondition->Prize(), prizeIcon->transform().Position(),
                                    PrizeCoinImages);
}

// The prize icon and its amount text together.
engine::Sequence QuestSlider::ScalePrize(float scale) {
    return Tweens::NewSequence()
        .Insert(0, engine::DOScale(prizeIcon->transform(), scale, 0.2f).SetEase(Ease::InBack))
        .Insert(0,
                engine::DOScale(prizeAmountText->transform(), scale, 0.2f).SetEase(Ease::InBack));
}

}  // namespace game
