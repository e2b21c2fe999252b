#pragma once
// The panel after a won boss level: the boss prize, claimed as coins that fly to the display,
// then the next level.
#include "codebase/remote/RemoteAttribute.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace codebase {
class ServiceLocator;
}

namespace game {

class BossWinPanel final : public engine::Behaviour, public codebase::RemoteOwner {
public:
    static constexpr float ReloadDelaySeconds = 1.6f;  // longer than the first coin's flight

    // Scene settings.
    engine::CanvasGroup* bossWinCanvas = nullptr;
    engine::Transform* coinIcon = nullptr;  // where the prize coins start
    engine::Text* coinText = nullptr;       // "+{prize}"
    engine::Button* claimButton = nullptr;  // locked after the first press

    int BossPrize() const { return _bossPrize; }

    void Init(codebase::ServiceLocator* locator);
    void OpenPanel();
    void ClaimClicked();

private:
    engine::Routine ReloadAfterClaim();

    codebase::ServiceLocator* _locator = nullptr;
    REMOTE(int, _bossPrize, 200);
};

}  // namespace game
