#pragma once
// Sound and haptics settings and their pop-up, opened from the in-game panel. The game is
// paused while the pop-up is open.
#include "codebase/ui/SettingsPopup.h"
#include "game/app/GameMonoService.h"

namespace game {

class SettingsService final : public MyGameMonoService {
public:
    // Scene setting.
    codebase::SettingsPopup* settingsPopup = nullptr;

    // Haptics start on for a new player when _hapticDefaultOnOff is 1; sound always does.
    void Init(codebase::Container& container) override;
    void Open();
    void Close();

private:
    // The publisher's privacy and settings view; the desktop SDK has none.
    void OpenPrivacySettings() {}

    REMOTE(int, _hapticDefaultOnOff, 1);
};

}  // namespace game
