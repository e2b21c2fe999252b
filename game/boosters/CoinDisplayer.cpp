/*
 * Keeps the coin counter equal to the inventory's coins less those withheld. A gain reaches
 * UpdateText through the coin item's change event, which holds back what Withhold announced and
 * counts up the rest; Release later counts up the held part. A decrease takes the other event and
 * redraws the number at once. Both paths stop the one shared tween first, so two counts never
 * write the text together.
 */
#include "game/boosters/CoinDisplayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "game/level/PlayerInventory.h"

namespace game {

int RoundHalfToEven(float value) {
    float whole = std::floor(value);
    float fraction = value - whole;
    int below = static_cast<int>(whole);
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1;
    // For -2.5, floor gives -3, whose remainder is -1 and not 0, so the result is -2.
    return below % 2 == 0 ? below : below + 1;
}

int CoinDisplayer::CoinAmount() const {
    return _inventory->GetAmount<CoinItem>();
}

void CoinDisplayer::Init(PlayerInventory& inventory) {
    engine::Check(panel && coinText && coinIcon, "CoinDisplayer needs its panel, text and icon");
    _inventory = &inventory;
    codebase::InventoryItem& coins = inventory.GetItem<CoinItem>();
    coins.OnChange.Add(Life(), [this](int amount) { UpdateText(amount); });
    coins.OnDecrease.Add(Life(), [this] { ForceUpdateDisplay(); });
    Show(CoinAmount() - _withheld);
    // A placeholder, so that every later stop has a tween to stop.
    _updateTween = engine::Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
}

void CoinDisplayer::UpdateText(int amount) {
    if (amount <= 0) return;
    const int held = std::min(amount, _toWithhold);
    _toWithhold -= held;
    _withheld += held;
    // With 100 coins, a gain of 10 and 4 still to withhold, the count runs from 100 to 106.
    if (amount > held) CountUp(amount - held);
}

void CoinDisplayer::Withhold(int coins) {
    _toWithhold += std::max(coins, 0);
}

void CoinDisplayer::Release(int coins) {
    coins = std::clamp(coins, 0, _withheld);
    _withheld -= coins;
    CountUp(coins);
}

void CoinDisplayer::CountUp(int amount) {
    engine::Tweens::Kill(_updateTween);
    // The inventory and _withheld must already include the change, since the count's start is
    // worked back from its end.
    int coins = CoinAmount() - _withheld;
    auto show = [this](float value) { Show(RoundHalfToEven(value)); };
    _updateTween = engine::Tweens::FromTo(show, static_cast<float>(coins - amount),
                                          static_cast<float>(coins), CountUpSeconds)
                       .BindTo(Life());
}

void CoinDisplayer::ForceUpdateDisplay() {
    engine::Tweens::Kill(_updateTween);
    Show(CoinAmount() - _withheld);
}

void CoinDisplayer::SetActive(bool value) {
    panel->SetAlpha(value ? 1.0f : 0.0f);
}

void CoinDisplayer::Show(int coins) {
    coinText->SetText(std::to_string(coins));
}

}  // namespace game
