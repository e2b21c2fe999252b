/*
 * The quoted name is the environment variable; the bare one is a macro fixed at build time.
 */
#include "engine/gl/Assets.h"

#include "engine/core/UserFolders.h"

namespace engine::gl {

std::filesystem::path AssetsFolder() {
    if (const char* folder = EnvironmentValue("HIVESTACK_ASSETS_DIR")) return folder;
    return HIVESTACK_ASSETS_DIR;
}

}  // namespace engine::gl
