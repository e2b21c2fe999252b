/*
 * Runs the end of a won level, from storing quest progress to reloading the scene. OpenPanel hands
 * boss levels to the boss panel; otherwise InitLevelEnd puts everything in its hidden starting
 * state and, a frame later, PlayWinPanelAnimations brings it in and enables the buttons at the
 * end. IsRewardedLevelEnd picks between the next-level button and the two claim buttons in both
 * steps, so the stored level index must not change between them.
 */
#include "game/ui/WinPanel.h"

#include <string>

#include "codebase/container/ServiceLocator.h"
#include "codebase/remote/QuibRC.h"
#include "codebase/scheduling/Invoker.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/app/GameManager.h"
#include "game/boosters/CoinService.h"
#include "game/level/PlayerInventory.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

// A first level of 0, the default, turns the reward off. With 5, a stored index of 4 gives false
// and 5 gives true.
bool WinPanel::IsRewardedLevelEnd() const {
    return _firstLevelOfRewardedLevelEnd > 0 && StoredLevelIndex() >= _firstLevelOfRewardedLevelEnd;
}

int WinPanel::StoredLevelIndex() const {
    return _locator->Resolve<PlayerInventory>()->GetAmount<LevelItem>();
}

std::string WinPanel::CoinLabel(int coins) {
    return std::to_string(coins) + " <sprite=0>";
}

void WinPanel::Init(codebase::ServiceLocator* locator) {
    engine::Check(bossWinPanel && winCanvas && emoji && palette && nextLevelButton &&
                      rewardedClaimButton && claimButton && nextLevelButtonText &&
                      rewardedClaimButtonText && claimButtonText,
                  "WinPanel is missing one of its scene elements");
    codebase::QuibRC::Find(*this);
    _locator = locator;
    winCanvas->gameObject().SetActive(false);
    bossWinPanel->Init(locator);
    // The position in the vector becomes the slider's id ("0", "1" and so on), so reordering the
    // sliders gives them each other's ids.
    for (size_t i = 0; i < questSliders.size(); ++i)
        questSliders[i]->Init(std::to_string(i), locator);
}

void WinPanel::StoreWinProgress() {
    auto level = _locator->Resolve<GameManager>()->CurrentLevel();
    // A missing level counts as a regular one, here and in OpenPanel.
    if (level && level->IsBossLevel) return;
    for (QuestSlider* slider : questSliders) slider->HandleWin();
}

void WinPanel::OpenPanel() {
    auto level = _locator->Resolve<GameManager>()->CurrentLevel();
    if (level && level->IsBossLevel) {
        bossWinPanel->OpenPanel();
        return;
    }
    InitLevelEnd();
    codebase::Invoker::InvokeAfterFrame([this] { PlayWinPanelAnimations(); }, 1, this);
}

// Buttons start at scale zero and locked, so none can be pressed before it has grown in.
void WinPanel::InitLevelEnd() {
    winCanvas->gameObject().SetActive(true);
    winCanvas->SetAlpha(0);
    bool rewarded = IsRewardedLevelEnd();
    nextLevelButton->gameObject().SetActive(!rewarded);
    claimButton->gameObject().SetActive(rewarded);
    rewardedClaimButton->gameObject().SetActive(rewarded);
    palette->gameObject().SetActive(rewarded);
    if (rewarded) {
        claimButtonText->SetText(CoinLabel(_levelEndPrize));
        // Only a starting figure: once the roulette runs, its callback writes the prize times the
        // active multiplier. A prize of 10 shows 20, then 30 at a multiplier of 3.
        rewardedClaimButtonText->SetText(CoinLabel(_levelEndPrize * 2));
        palette->Init();
        for (engine::Button* button : {claimButton, rewardedClaimButton}) {
            button->transform().SetLocalScale(Vec3::Zero());
            button->SetInteractable(false);
        }
    } else {
        nextLevelButton->transform().SetLocalScale(Vec3::Zero());
        nextLevelButton->SetInteractable(false);
        nextLevelButtonText->SetText("LEVEL " + std::to_string(StoredLevelIndex()));
    }
    _locator->Resolve<CoinService>()->SetPanel(winCanvas->transform());
}

// The fade, each quest bar and the button growth run one after another. The emoji and the roulette
// start at once, outside that sequence.
void WinPanel::PlayWinPanelAnimations() {
    engine::Sequence sequence = Tweens::NewSequence().Append(engine::DOFade(*winCanvas, 1, 0.5f));
    codebase::TweenExtensions::PlayEmojiAnimation(*emoji);
    for (QuestSlider* slider : questSliders) sequence.Append(slider->HandleAnimation());
    if (IsRewardedLevelEnd()) {
        palette->StartSelection(1.0f, codebase::MultiplierPaletteMode::Accelerated, [this] {
            rewardedClaimButtonText->SetText(
                CoinLabel(_levelEndPrize * palette->ActiveMultiplier()));
        });
        // Both tweens are inserted at 0, so the claim buttons grow together and unlock together
        // 0.4 seconds later.
        engine::Sequence growIn =
            Tweens::NewSequence()
                .Insert(
                    0, engine::DOScale(claimButton->transform(), 1.0f, 0.4f).SetEase(Ease::OutBack))
                .Insert(0, engine::DOScale(rewardedClaimButton->transform(), 1.0f, 0.4f)
                               .SetEase(Ease::OutBack))
                .OnComplete([this] {
                    claimButton->SetInteractable(true);
                    rewardedClaimButton->SetInteractable(true);
                });
        sequence.Append(growIn);
    } else {
        sequence.Append(
            engine::DOScale(nextLevelButton->transform(), 1.0f, 0.4f).SetEase(Ease::OutBack));
        sequence.OnComplete([this] {
            // The label counts up as the button unlocks: with a stored index of 7 it goes from
            // "LEVEL 7" to "LEVEL 8".
            nextLevelButtonText->SetText("LEVEL " + std::to_string(StoredLevelIndex() + 1));
            nextLevelButton->SetInteractable(true);
        });
    }
    // The callbacks hold `this`, so the sequence is tied to the panel's life.
    sequence.BindTo(Life());
}

void WinPanel::NextLevelClicked() {
    StopAllRoutines();
    BaseGameManager::ReloadScene();
}

void WinPanel::ClaimClicked() {
    LockClaims();
    // With no prize there are no coins to wait for, so the reload comes at once.
    if (_levelEndPrize <= 0) {
        BaseGameManager::ReloadScene();
        return;
    }
    Claim(_levelEndPrize, *claimButton);
}

void WinPanel::RewardedClaimClicked() {
    LockClaims();
    // The roulette is stopped first, so the multiplier read here can no longer change.
    Claim(_levelEndPrize * palette->ActiveMultiplier(), *rewardedClaimButton);
}

// Both claim paths begin here; locking both buttons keeps a second tap from claiming twice.
void WinPanel::LockClaims() {
    palette->EndSelection();
    claimButton->SetInteractable(false);
    rewardedClaimButton->SetInteractable(false);
}

void WinPanel::Claim(int coins, engine::Button& from) {
    _locator->Resolve<CoinService>()->ClaimCoin(coins, from.transform().Position(),
                                                PrizeCoinImages);
    StartRoutine(ReloadAfterClaim());
}

engine::Routine WinPanel::ReloadAfterClaim() {
    // Real time, so a changed time scale doesn't stretch the wait.
    co_await engine::SecondsRealtime(ReloadDelaySeconds);
    BaseGameManager::ReloadScene();
}

}  // namespace game
