#pragma once
// Haptics in the page: navigator.vibrate where the browser has it (phones), nothing elsewhere.
#include "engine/platform/Haptics.h"

namespace engine::web {

class WebHaptics final : public HapticsOutput {
public:
    void Success() override;
    void Impact(HapticImpact strength) override;
};

}  // namespace engine::web
