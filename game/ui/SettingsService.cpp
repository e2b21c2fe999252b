/*
 * Gives the pop-up its starting values and pairs its opening with a pause and its closing with a
 * resume.
 */
#include "game/ui/SettingsService.h"

#include "game/app/ApplicationVersion.h"
#include "game/app/BaseGameManager.h"

namespace game {

void SettingsService::Init(codebase::Container& container) {
    MyGameMonoService::Init(container);
    // Checked before the lines below use the pop-up for the first time.
    engine::Check(settingsPopup != nullptr, "SettingsService needs its pop-up");
    settingsPopup->Init(Locator(), _hapticDefaultOnOff == 1, true, ApplicationVersion());
    settingsPopup->OnTOSClicked.Add(this, &SettingsService::OpenPrivacySettings);
}

void SettingsService::Open() {
    _gameManager->Pause();
    settingsPopup->Open();
}

void SettingsService::Close() {
    _gameManager->Resume();
    settingsPopup->Close();
}

}  // namespace game
