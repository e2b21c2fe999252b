/*
 * Hands out the version text the build defines, and does not compile without it.
 */
#include "game/app/ApplicationVersion.h"

#ifndef HIVESTACK_GAME_VERSION
#error "the game library is built with HIVESTACK_GAME_VERSION (CMakeLists.txt)"
#endif

namespace game {

std::string ApplicationVersion() {
    return HIVESTACK_GAME_VERSION;
}

}  // namespace game
