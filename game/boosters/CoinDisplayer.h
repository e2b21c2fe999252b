#pragma once
// The coin counter on screen: the player's coins, counted up over half a second after a gain
// and shown at once after spending. Flying coins aim at its icon, which bounces as they land.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerInventory;

// The nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundHalfToEven(float value);

class CoinDisplayer final : public engine::Behaviour {
public:
    static constexpr float CountUpSeconds = 0.5f;

    // Scene settings.
    engine::CanvasGroup* panel = nullptr;  // the whole counter, shown or hidden by alpha
    engine::Text* coinText = nullptr;
    engine::Image* coinIcon = nullptr;

    engine::Transform& CoinIcon() const { return coinIcon->transform(); }
    int CoinAmount() const;

    // Follows the coin item from now on and shows its amount.
    void Init(PlayerInventory& inventory);
    // A change of `amount` coins: a gain restarts the count from (coins - amount) to coins; a
    // loss or no change is ignored (spending has already shown itself).
    void UpdateText(int amount);
    // Stops a running count and shows the coins.
    void ForceUpdateDisplay();
    // The next `coins` coins gained are kept off the counter (it shows the coins less those
    // held) until Release counts them up: coins credited before their flight has landed.
    void Withhold(int coins);
    void Release(int coins);
    void SetActive(bool value);

private:
    void Show(int coins);
    void CountUp(int amount);

    PlayerInventory* _inventory = nullptr;
    engine::TweenHandle _updateTween;
    int _toWithhold = 0;  // gains still to be held back as they come
    int _withheld = 0;    // credited, not yet shown
};

}  // namespace game
