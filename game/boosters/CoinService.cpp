/*
 * Flies coin images to the counter and adds the coins to the inventory exactly once per claim.
 * ClaimCoin records a pending claim that its first landing coin credits; a reload or quit credits
 * whatever is still pending. The second route reverses this: CreditBeforeClaim pays at once while
 * the display withholds the amount, and ShowCreditedClaim only releases it to the counter. Init
 * must run first, as it connects the display, fills the image pool and subscribes to the reload.
 */
#include "game/boosters/CoinService.h"

#include <string>

#include "codebase/container/ServiceLocator.h"
#include "codebase/pool/Pool.h"
#include "codebase/scheduling/Invoker.h"
#include "codebase/tween/TweenExtensions.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "game/app/BaseGameManager.h"
#include "game/ui/UIService.h"

namespace game {

using engine::Vec3;

void CoinService::Init(codebase::Container& container) {
    BaseMonoService::Init(container);
    engine::Check(coinDisplay && coinImageTemplate, "CoinService needs its display and coin image");
    _uiService = Locator()->Resolve<UIService>();
    coinDisplay->Init(*_inventory);
    codebase::Pool::AddPoolTemplate(coinImageTemplate, &coinDisplay->gameObject(), ReadyCoinImages,
                                    false);
    _coinRect = &engine::EnsureRectTransform(coinDisplay->gameObject());
    engine::Vec2 anchored = _coinRect->AnchoredPosition();
    _initialDisplayPosition = Vec3(anchored.x, anchored.y, 0);
    _pendingClaims.clear();
    BaseGameManager::OnReload.Add(Life(), [this] { CreditPendingClaims(); });
}

engine::Sequence CoinService::ClaimCoin(int coin, Vec3 start, int amount) {
    // The icon's position is read once here, so the flight does not follow a display that moves
    // afterwards.
    return ClaimCoin(coin, start, coinDisplay->CoinIcon().Position(), amount);
}

engine::Sequence CoinService::ClaimCoin(int coin, Vec3 start, Vec3 end, int amount) {
    // The list and the landing callback share the claim, so its credited flag can still be read
    // after the list has dropped it.
    auto claim = std::make_shared<PendingClaim>(PendingClaim{coin});
    _pendingClaims.push_back(claim);
    return codebase::TweenExtensions::ClaimToPosition2(
               *coinImageTemplate, start, end, amount,
               [this, claim] { OnFirstCoinArrived(*claim); }, [this] { OnCoinArrived(); })
        .BindTo(Life());
}

void CoinService::CreditBeforeClaim(int coin) {
    // The display must be told before the coins are added: the inventory's change event uses up
    // the withheld amount, and in the other order the counter would climb at once.
    coinDisplay->Withhold(coin);
    _inventory->AddAmount<CoinItem>(coin);
}

engine::Sequence CoinService::ShowCreditedClaim(int coin, Vec3 start, int amount) {
    return codebase::TweenExtensions::ClaimToPosition2(
               *coinImageTemplate, start, coinDisplay->CoinIcon().Position(), amount,
               [this, coin] {
                   PlayGainText(coin);
                   // No pending claim is needed, as the coins are already in the inventory and
                   // only the counter has to catch up.
                   coinDisplay->Release(coin);
               },
               [this] { OnCoinArrived(); })
        .BindTo(Life());
}

void CoinService::PlayGainText(int coin) {
    _uiService->PlayGainText(std::to_string(coin), coinDisplay->CoinIcon().Position(),
                             coinDisplay->transform());
}

void CoinService::OnCoinArrived() {
    engine::Tweens::CompleteByTarget(&coinDisplay->coinIcon->gameObject());
    coinDisplay->transform().SetLocalScale(Vec3::One());
    engine::DOPunchScale(coinDisplay->CoinIcon(), Vec3(0.2f, 0.2f, 0.2f), 0.2f, 10, 1);
}

void CoinService::OnFirstCoinArrived(PendingClaim& claim) {
    // A flight that lands after a reload has credited its claim stops here, so neither the coins
    // nor the gain text come twice.
    if (claim.credited) return;
    claim.credited = true;
    std::erase_if(_pendingClaims, [&claim](const auto& each) { return each.get() == &claim; });
    PlayGainText(claim.coin);
    _inventory->AddAmount<CoinItem>(claim.coin);
}

void CoinService::OnApplicationQuit() {
    CreditPendingClaims();
}

void CoinService::CreditPendingClaims() {
    // The list is moved out before crediting, so nothing the inventory's events set off can
    // disturb the loop.
    std::vector<std::shared_ptr<PendingClaim>> pending = std::move(_pendingClaims);
    _pendingClaims.clear();
    // Every claim still in the air lands together.
    engine::CurrentPrefs().Batch([&](engine::Prefs&) {
        for (const auto& claim : pending) {
            claim->credited = true;
            _inventory->AddAmount<CoinItem>(claim->coin);
        }
    });
}

void CoinService::SetPanel(engine::Transform& panel) {
    coinDisplay->SetActive(true);
    _coinRect->SetParent(&panel, true);
    coinDisplay->transform().SetLocalScale(Vec3::One());
    codebase::Invoker::InvokeAfterFrame(
        [this] {
            _coinRect->SetAnchoredPosition({_initialDisplayPosition.x, _initialDisplayPosition.y});
        },
        1, this);
}

}  // namespace game
