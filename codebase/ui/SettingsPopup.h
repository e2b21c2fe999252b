#pragma once
// The settings pop-up: the sound and haptics switches, the version text and the privacy
// button. It makes the two stored setting items and hands them to the sound manager and to
// Haptic, so a switch takes effect with the next sound or pulse.
#include <memory>
#include <string>

#include "codebase/ui/MyToggle.h"
#include "codebase/ui/SettingsItems.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace codebase {

class ServiceLocator;

class SettingsPopup final : public engine::Behaviour {
public:
    static constexpr const char* HapticKey = "haptic-settings";
    static constexpr const char* SoundKey = "sound-settings";
    static constexpr float FadeSeconds = 0.3f;

    engine::Event<> OnTOSClicked;
    engine::Event<> OnSettingsClosed;

    // Scene settings.
    MyToggle* soundToggle = nullptr;
    MyToggle* hapticToggle = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* version = nullptr;

    SoundItem& GetSoundItem() const { return *_soundItem; }
    HapticItem& GetHapticItem() const { return *_hapticItem; }

    // The defaults count only until the player first switches a setting. Hides the pop-up.
    void Init(ServiceLocator* locator, bool isHapticOpen, bool isSoundOpen,
              const std::string& applicationVersion);
    void Open();
    // Fades out, then raises OnSettingsClosed.
    void Close();
    void TOSClicked() { OnTOSClicked.Raise(); }

    void OnDestroy() override;

private:
    std::unique_ptr<HapticItem> _hapticItem;
    std::unique_ptr<SoundItem> _soundItem;
};

}  // namespace codebase
