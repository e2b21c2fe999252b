/*
 * Init makes the two setting items, binds the switches to them and lends the same objects to the
 * sound manager and Haptic, so one stored value serves them all. It must run before the item
 * getters are used. Open and Close then work on the canvas group alone.
 */
#include "codebase/ui/SettingsPopup.h"

#include "codebase/container/ServiceLocator.h"
#include "codebase/tween/TweenExtensions.h"
#include "codebase/ui/BaseSoundManager.h"
#include "codebase/ui/Haptic.h"

namespace codebase {

void SettingsPopup::Init(ServiceLocator* locator, bool isHapticOpen, bool isSoundOpen,
                         const std::string& applicationVersion) {
    engine::Check(soundToggle && hapticToggle && canvasGroup && version,
                  "SettingsPopup is missing one of its scene elements");
    _hapticItem = std::make_unique<HapticItem>();
    _hapticItem->Init(isHapticOpen ? 1 : 0, HapticKey);
    _soundItem = std::make_unique<SoundItem>();
    _soundItem->Init(isSoundOpen ? 1 : 0, SoundKey);
    // Bind reads the item's amount at once to place the knob, so both items are initialised first.
    soundToggle->Bind(*_soundItem);
    hapticToggle->Bind(*_hapticItem);
    if (locator) {
        auto* sound =
            dynamic_cast<BaseSoundManager*>(locator->ResolveMonoService(typeid(BaseSoundManager)));
        if (sound) sound->SetSoundItem(_soundItem.get());
    }
    Haptic::SetHapticItem(_hapticItem.get());
    canvasGroup->SetAlpha(0);
    canvasGroup->gameObject().SetActive(false);
    version->SetText("v " + applicationVersion);
}

void SettingsPopup::Open() {
    canvasGroup->SetInteractable(true);
    TweenExtensions::FadeIn(*canvasGroup, FadeSeconds);
}

void SettingsPopup::Close() {
    canvasGroup->SetInteractable(false);
    TweenExtensions::FadeOut(*canvasGroup, FadeSeconds);
    // Raised in the same call that starts the fade, without a completion callback.
    OnSettingsClosed.Raise();
}

// Haptic is class-wide; it must not keep an item that goes with this scene.
void SettingsPopup::OnDestroy() {
    Haptic::SetHapticItem(nullptr);
}

}  // namespace codebase
