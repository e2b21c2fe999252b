/*
 * Shows the boss prize and pays it on one press. Opening points the coin service at this canvas
 * and unlocks the button; the press locks it, claims the coins and starts the delayed reload. Init
 * has to run first, because the later steps use its locator.
 */
#include "game/ui/BossWinPanel.h"

#include <string>

#include "codebase/container/ServiceLocator.h"
#include "codebase/remote/QuibRC.h"
#include "codebase/tween/TweenExtensions.h"
#include "game/app/BaseGameManager.h"
#include "game/boosters/CoinService.h"

namespace game {

void BossWinPanel::Init(codebase::ServiceLocator* locator) {
    engine::Check(bossWinCanvas && coinIcon && coinText && claimButton,
                  "BossWinPanel is missing one of its scene elements");
    codebase::QuibRC::Find(*this);
    _locator = locator;
    bossWinCanvas->gameObject().SetActive(false);
}

void BossWinPanel::OpenPanel() {
    _locator->Resolve<CoinService>()->SetPanel(bossWinCanvas->transform());
    coinText->SetText("+" + std::to_string(_bossPrize));
    claimButton->SetInteractable(true);
    codebase::TweenExtensions::FadeIn(*bossWinCanvas, 0.5f);
}

void BossWinPanel::ClaimClicked() {
    claimButton->SetInteractable(false);
    _locator->Resolve<CoinService>()->ClaimCoin(_bossPrize, coinIcon->Position(), 10);
    StartRoutine(ReloadAfterClaim());
}

engine::Routine BossWinPanel::ReloadAfterClaim() {
    // Counted in real seconds, so the coins get their flight before the reload removes the scene.
    co_await engine::SecondsRealtime(ReloadDelaySeconds);
    BaseGameManager::ReloadScene();
}

}  // namespace game
