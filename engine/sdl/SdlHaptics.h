#pragma once
// Haptics on the desktop: a connected game controller rumbles for the game's pulses; without
// one (or headless) nothing happens.
#include "engine/platform/Haptics.h"

namespace engine::sdl {

class SdlHaptics final : public HapticsOutput {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    void Success() override;
    void Impact(HapticImpact strength) override;

private:
    void Rumble(float low, float high, unsigned milliseconds);
    void* _controller = nullptr;  // SDL_GameController*, opened on first use
};

}  // namespace engine::sdl
