#pragma once
// The game scene with the crush booster, played at a chosen level counter with chosen coins and
// tokens and remote values, tapped through the real pointer path.
#include <memory>
#include <string>
#include <vector>

#include "../play/PlayFixture.h"
#include "../ui/UiSceneFixture.h"
#include "game/boosters/BoosterService.h"
#include "game/ui/PopUpService.h"

namespace testing_support {

inline constexpr const char* TokenKey = "trackable-base-keyInventoryItemcrush_booster";
inline constexpr const char* UnlockKey = "trackable-base-keyInventoryItemcrush_booster_unlock";

class BoosterFixture : public PlayFixture {
protected:
    BoosterFixture() {
        auto source = std::make_unique<RemoteValues>();
        remote = source.get();
        engine::Sdk::SetRemoteConfig(std::move(source));
        game::RCHelper::Reset();
    }
    ~BoosterFixture() override {
        engine::SceneManager::Unload();
        engine::Sdk::SetRemoteConfig(nullptr);
        game::RCHelper::Reset();
    }

    // `level` for a player who has won `levelIndex` levels, owns `coins`, and `tokens` (-1: the
    // stored default) and, unless `unlockSeen` is false,
    // keeps the stored unlock flag (false clears it: the panel is still to come).
    void PlayAt(const game::LevelData& level, int levelIndex, int coins, int tokens = -1,
                bool unlockSeen = true) {
        engine::CurrentPrefs().SetInt(LevelKey, levelIndex);
        engine::CurrentPrefs().SetInt(CoinKey, coins);
        if (tokens >= 0) engine::CurrentPrefs().SetInt(TokenKey, tokens);
        if (!unlockSeen) engine::CurrentPrefs().SetInt(UnlockKey, 0);
        Play(level);
        engine.RunFrames(2);
    }
    static game::LevelData Stacks(const std::vector<std::vector<int>>& stacks) {
        return RowLevel(stacks);
    }

    game::BoosterService& Boosters() { return Service<game::BoosterService>(); }
    game::CrushBoosterHandler& Crush() { return *Boosters().CrushBooster(); }
    game::GameManager& Manager() { return Service<game::GameManager>(); }
    int Coins() { return Service<game::PlayerInventory>().GetAmount<game::CoinItem>(); }
    bool ButtonShown() { return Crush().boosterButtonHolder->ActiveInHierarchy(); }
    bool Interactable() { return Crush().boosterButton->Interactable(); }
    bool PriceShown() { return Crush().costText->gameObject().ActiveSelf(); }
    bool BadgeShown() { return Crush().tokenHolder->ActiveSelf(); }

    // The booster button pressed, and its info panel given a frame to open.
    void PressBooster() {
        Crush().boosterButton->Click();
        engine.RunFrames(2);
    }
    // A tap on the cell's stack through the pointer and the input handler.
    void TapStack(const game::HexTileBase& cell) {
        Press(OnStack(cell));
        Release();
    }
    int CustomEvents(const std::string& name) {
        int count = 0;
        for (const engine::AnalyticsEvent& e : analytics->Events())
            count += e.kind == engine::AnalyticsEvent::Kind::Custom && e.name == name;
        return count;
    }

    RemoteValues* remote = nullptr;
};

}  // namespace testing_support
