#pragma once
// The in-game interface: owns the in-game, win and fail panels and initialises them before the
// first new game, opens the win panel a second after a win and the fail panel at a fail, both
// through the pop-up queue, and offers the rising gain text, the win confetti and the
// tap-to-skip button that ends a won level while the board still resolves.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/app/GameManager.h"
#include "game/app/GameMonoService.h"
#include "game/ui/FailPanel.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/PopUpService.h"
#include "game/ui/WinPanel.h"

namespace game {

class AudioService;

class UIService final : public MyGameMonoService {
public:
    static constexpr float WinPanelDelaySeconds = 1;  // real time
    static constexpr float GainRise = 100;            // canvas units
    static constexpr float GainSeconds = 1;
    static constexpr int ReadyGainTexts = 2;

    // Scene settings.
    engine::Canvas* mainCanvas = nullptr;  // where the pooled gain texts wait
    engine::Text* gainTextTemplate = nullptr;
    InGamePanel* inGamePanel = nullptr;
    WinPanel* winPanel = nullptr;
    FailPanel* failPanel = nullptr;
    engine::Button* tapToSkipButton = nullptr;
    std::vector<engine::ParticleSystem*> confetti;

    InGamePanel* InGame() const { return inGamePanel; }

    // Pools the gain texts, then initialises the in-game, win and fail panels in that order.
    void Init(codebase::Container& container) override;
    void HandleWin() override;
    void HandleFail() override;

    // Shows the tap-to-skip button: every task is done while the board still resolves.
    void OpenTapToSkip();
    bool IsTapToSkipOpen() const;
    // The skip button's action: the board's resolution stops and the level is won now.
    void OnTapToSkipClicked();
    // `text` rises 100 units from the world `position` under `parent` and fades out over 1 s.
    void PlayGainText(const std::string& text, engine::Vec3 position, engine::Transform& parent);
    void PlayConfetti();

private:
    engine::Routine OpenWinPanelLater();

    codebase::Dependency<GameManager> _manager{this};
    codebase::Dependency<PopUpService> _popUpService{this};
    AudioService* _audioService = nullptr;  // resolved in Init: it is installed later
};

}  // namespace game
