/*
 * Picks the assets folder: the one named in the environment, else the compiled-in path.
 */
#include "engine/sdl/Assets.h"

#include "engine/core/UserFolders.h"

namespace engine::sdl {

std::filesystem::path AssetsFolder() {
    if (const char* folder = EnvironmentValue("HIVESTACK_ASSETS_DIR")) return folder;
    return HIVESTACK_ASSETS_DIR;
}

}  // namespace engine::sdl
