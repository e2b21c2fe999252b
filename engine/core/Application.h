#pragma once
// The application's life as the platform reports it, for what must be kept before the player
// walks away: the window losing focus or the application going to the background, and a quit
// on its way. The window backend raises these; a headless run raises them only when told to.
// Class-wide events: a handler must be owned (Add with a Lifetime) so it never outlives a scene.
#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // false: the window lost focus or the application was sent to the background; true: it is
    // back in front.
    static inline Event<bool> OnFocusChanged;
    // The application is about to end (the window closed, a quit asked for), before the scene
    // is torn down.
    static inline Event<> OnWillQuit;
};

}  // namespace engine
