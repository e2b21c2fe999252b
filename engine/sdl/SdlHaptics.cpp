/*
 * Keeps one game controller open and turns the game's pulses into timed rumbles on it; both kinds
 * of pulse go through Rumble, which finds the controller again when it has gone.
 */
#include "engine/sdl/SdlHaptics.h"

#include <SDL.h>

namespace engine::sdl {

SdlHaptics::SdlHaptics() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

SdlHaptics::~SdlHaptics() {
    // Closed before the subsystem that owns it is shut down.
    if (_controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Rumble(float low, float high, unsigned milliseconds) {
    auto* controller = static_cast<SDL_GameController*>(_controller);
    // A controller unplugged since the last pulse is closed and the search starts again, so one
    // plugged in later is picked up at the next pulse.
    if (!controller || !SDL_GameControllerGetAttached(controller)) {
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
            if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
        _controller = controller;
    }
    if (!controller) return;
    // Strengths run from 0 to 1 and scale to 16 bits: 0.4 becomes 26214. Values outside that range
    // would not fit the cast.
    SDL_GameControllerRumble(controller, static_cast<Uint16>(low * 0xFFFF),
                             static_cast<Uint16>(high * 0xFFFF), milliseconds);
}

void SdlHaptics::Success() { Rumble(0.4f, 0.8f, 250); }

void SdlHaptics::Impact(HapticImpact strength) {
    switch (strength) {
        case HapticImpact::Light:
            Rumble(0.0f, 0.3f, 40);
            break;
        case HapticImpact::Medium:
            Rumble(0.3f, 0.6f, 70);
            break;
        case HapticImpact::Heavy:
            Rumble(0.8f, 1.0f, 110);
            break;
    }
}

}  // namespace engine::sdl
