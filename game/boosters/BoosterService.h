#pragma once
// The boosters: configures them from the remote tables, initialises them, grants the free tokens
// every few levels, and owns the two shared panels, the unlock panel (once ever per booster) and
// the info panel, both opened through the pop-up queue. The crush booster is the only booster.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/app/GameMonoService.h"
#include "game/boosters/CrushBoosterHandler.h"

namespace game {

class PopUpService;

class BoosterService final : public MyGameMonoService {
public:
    static constexpr int DefaultUndoFirstLevel = 5;
    static constexpr int DefaultUndoCost = 20;
    static constexpr int DefaultFreeTokenPerLevel = 10;
    static constexpr int DefaultFreeTokenAmount = 1;
    static constexpr const char* LastTokenLevelKey = "last_booster_token_level";
    static constexpr const char* CrushBoosterId = "crush_booster";
    static constexpr float PanelFadeSeconds = 0.5f;

    // Scene settings.
    engine::CanvasGroup* boosterUnlockPanel = nullptr;
    engine::CanvasGroup* boosterInfoPanel = nullptr;
    CrushBoosterHandler* crushBooster = nullptr;

    CrushBoosterHandler* CrushBooster() const { return crushBooster; }
    // The stored level index at which free tokens were last granted.
    static int LastTokenLevelIndex();
    static void SetLastTokenLevelIndex(int levelIndex);

    // Remote tables, the first level's lock, the unlock panels, then the boosters.
    void Init(codebase::Container& container) override;
    // Free tokens when the level starting is a multiple of the period (once per level).
    void HandleAfterNewGame(std::shared_ptr<BaseLevel> level) override;

    // The unlock panel's close action.
    void CloseUnlockPanel();
    void OpenInfoPanel(Booster& booster);
    void CloseInfoPanel();

    int UndoFirstLevel() const { return _undoFirstLevel; }
    int UndoCost() const { return _undoCost; }
    int FreeTokenPerLevel() const { return _freeTokenPerLevel; }
    int FreeTokenAmount() const { return _freeTokenAmount; }
    bool IsUnlockPanelOpen() const { return _isUnlockPanelOpen; }
    bool IsInfoPanelOpen() const { return _isInfoPanelOpen; }

private:
    static std::string DefaultBoostersDetails();
    // `_boostersDetails` must hold exactly three entries; only the first is read, then the
    // free-token pair.
    void InitRc();
    void InitBoosters();
    void OpenUnlockPanel(Booster& booster);
    // Where a shared panel's open request stands: it reaches the pop-up queue a frame late.
    struct PanelRequest {
        uint64_t ticket = 0;  // the latest open request; an older delayed open does nothing
        bool queued = false;  // the queue has it, so its close must be reported
    };
    // Hides every booster's own content of the panel, shows `booster`'s a frame later and asks
    // the queue for the panel, unless the panel was closed again within that frame.
    void OpenPanel(engine::CanvasGroup* frame, bool& openFlag, PanelRequest& request,
                   Booster& booster, engine::GameObject* (Booster::*content)() const);
    void ClosePanel(engine::CanvasGroup* frame, bool& openFlag, PanelRequest& request);

    REMOTE(std::string, _boostersDetails, DefaultBoostersDetails());
    REMOTE(std::string, _boostersFreeToken, "10,1");
    int _undoFirstLevel = DefaultUndoFirstLevel;
    int _undoCost = DefaultUndoCost;
    int _freeTokenPerLevel = DefaultFreeTokenPerLevel;
    int _freeTokenAmount = DefaultFreeTokenAmount;
    bool _isUnlockPanelOpen = false;
    bool _isInfoPanelOpen = false;
    PanelRequest _unlockPanelRequest, _infoPanelRequest;
    std::vector<Booster*> _boosters;
    PopUpService* _popUpService = nullptr;
};

}  // namespace game
