#pragma once
// Coins: claims that fly to the coin display. A claim's coins are stored the moment it is made
// and the display counts them up when the first coin lands, so nothing that ends the flight (the
// reload after a claim, which waits on real time while the flight runs on game time, a quit or a
// killed process) can lose them. Spending writes the inventory directly; the display follows its
// change notifications.

#include "codebase/container/BaseMonoService.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/boosters/CoinDisplayer.h"
#include "game/level/PlayerInventory.h"

namespace game {

class UIService;

class CoinService final : public codebase::BaseMonoService {
public:
    static constexpr int ReadyCoinImages = 20;

    // Scene settings.
    CoinDisplayer* coinDisplay = nullptr;
    engine::Image* coinImageTemplate = nullptr;  // one flying coin

    // Inits the display, pools the coin images under it and remembers where it sits.
    void Init(codebase::Container& container) override;

    // Credits `coin` coins now, and `amount` coin images fly from the world point `start` to the
    // display's icon (or `end`), which shows the coins when the first lands. Returns the playing
    // flight, for callers to join.
    engine::Sequence ClaimCoin(int coin, engine::Vec3 start, int amount);
    engine::Sequence ClaimCoin(int coin, engine::Vec3 start, engine::Vec3 end, int amount);
    // Credits `coin` coins now, with whatever else is being stored, and keeps them off the
    // display until ShowCreditedClaim's first coin lands.
    void CreditBeforeClaim(int coin);
    // The flight of ClaimCoin for coins CreditBeforeClaim has already credited.
    engine::Sequence ShowCreditedClaim(int coin, engine::Vec3 start, int amount);
    engine::Sequence ShowCreditedClaim(int coin, engine::Vec3 start, engine::Vec3 end, int amount);
    // Brings the display onto `panel`, shown, where it sat at start-up (from the next frame).
    void SetPanel(engine::Transform& panel);

    CoinDisplayer& Display() const { return *coinDisplay; }

private:
    void OnCoinArrived();
    void PlayGainText(int coin);

    codebase::Dependency<PlayerInventory> _inventory{this};
    UIService* _uiService = nullptr;  // resolved in Init: it is installed later
    engine::Vec3 _initialDisplayPosition;
    engine::RectTransform* _coinRect = nullptr;
};

}  // namespace game
