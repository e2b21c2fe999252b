#pragma once
// Coins: claims that fly to the coin display and credit the coins when the first coin lands,
// or at the latest when the scene reloads or the application closes (the flight runs on game
// time, the reload after a claim waits on real time and may come first). Spending writes the
// inventory directly; the display follows its change notifications.
#include <memory>
#include <vector>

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

    // `amount` coin images fly from the world point `start` to the display's icon; `coin` coins
    // are credited when the first lands, or at a reload before that, once either way. Returns
    // the playing flight, for callers to join.
    engine::Sequence ClaimCoin(int coin, engine::Vec3 start, int amount);
    engine::Sequence ClaimCoin(int coin, engine::Vec3 start, engine::Vec3 end, int amount);
    // Credits `coin` coins now, with whatever else is being stored, and keeps them off the
    // display until ShowCreditedClaim's first coin lands.
    void CreditBeforeClaim(int coin);
    // The flight of ClaimCoin for coins CreditBeforeClaim has already credited.
    engine::Sequence ShowCreditedClaim(int coin, engine::Vec3 start, int amount);
    // Brings the display onto `panel`, shown, where it sat at start-up (from the next frame).
    void SetPanel(engine::Transform& panel);

    CoinDisplayer& Display() const { return *coinDisplay; }

    // The application closes during a claim: its coins are kept all the same.
    void OnApplicationQuit() override;

private:
    struct PendingClaim {
        int coin = 0;
        bool credited = false;
    };
    void OnCoinArrived();
    void OnFirstCoinArrived(PendingClaim& claim);
    // The scene is about to go: every claim still in the air is credited now, together.
    void CreditPendingClaims();
    void PlayGainText(int coin);

    codebase::Dependency<PlayerInventory> _inventory{this};
    UIService* _uiService = nullptr;  // resolved in Init: it is installed later
    engine::Vec3 _initialDisplayPosition;
    engine::RectTransform* _coinRect = nullptr;
    std::vector<std::shared_ptr<PendingClaim>> _pendingClaims;  // not yet credited
};

}  // namespace game
