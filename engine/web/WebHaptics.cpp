/*
 * Turns the game's haptic calls into single vibrations through the browser's navigator.vibrate.
 */
#include "engine/web/WebHaptics.h"

#include <emscripten.h>

namespace engine::web {
namespace {

// clang-format off
EM_JS(void, Vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

}  // namespace

void WebHaptics::Success() {
    Vibrate(40);
}

void WebHaptics::Impact(HapticImpact strength) {
    // The browser call takes only a duration, so a stronger impact is a longer one.
    Vibrate(strength == HapticImpact::Heavy ? 30 : strength == HapticImpact::Medium ? 20 : 10);
}

}  // namespace engine::web
