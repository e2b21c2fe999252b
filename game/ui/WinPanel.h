#pragma once
// The panel after a won regular level: the quest bars fill, then either the next-level button
// grows in or, from a configured level on, the prize can be claimed as it is or multiplied by
// the roulette. Every exit reloads the scene, so the panel never closes. After a boss level
// the boss win panel opens instead.
#include <vector>

#include "codebase/remote/RemoteAttribute.h"
#include "codebase/ui/MultiplierPalette.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BossWinPanel.h"
#include "game/ui/QuestSlider.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class WinPanel final : public engine::Behaviour, public codebase::RemoteOwner {
public:
    static constexpr float ReloadDelaySeconds = 1.6f;  // longer than the first coin's flight
    static constexpr int PrizeCoinImages = 10;

    // Scene settings.
    BossWinPanel* bossWinPanel = nullptr;
    engine::CanvasGroup* winCanvas = nullptr;
    engine::Image* emoji = nullptr;
    codebase::MultiplierPalette* palette = nullptr;
    std::vector<QuestSlider*> questSliders;
    engine::Button* nextLevelButton = nullptr;
    engine::Button* rewardedClaimButton = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Text* nextLevelButtonText = nullptr;
    engine::Text* rewardedClaimButtonText = nullptr;
    engine::Text* claimButtonText = nullptr;

    // From the configured first level on (read after the win advanced the stored index, which
    // then is the number of the level just won).
    bool IsRewardedLevelEnd() const;
    int LevelEndPrize() const { return _levelEndPrize; }

    void Init(codebase::ServiceLocator* locator);
    // The win of a regular level stores its quest progress (and the prize of a condition it
    // meets) at once, with the rest of the win; the panel only shows it later.
    void StoreWinProgress();
    void OpenPanel();
    void InitLevelEnd();
    void PlayWinPanelAnimations();

    // Button actions.
    void NextLevelClicked();
    void ClaimClicked();
    void RewardedClaimClicked();

private:
    int StoredLevelIndex() const;
    static std::string CoinLabel(int coins);
    void LockClaims();
    void Claim(int coins, engine::Button& from);
    engine::Routine ReloadAfterClaim();

    codebase::ServiceLocator* _locator = nullptr;
    REMOTE(int, _levelEndPrize, 10);
    REMOTE(int, _firstLevelOfRewardedLevelEnd, 0);
};

}  // namespace game
