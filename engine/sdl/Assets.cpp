#include "engine/sdl/Assets.h"

#include <cstdlib>

namespace engine::sdl {

std::filesystem::path AssetsFolder() {
    if (const char* folder = std::getenv("HIVESTACK_ASSETS_DIR"); folder && *folder) return folder;
    return HIVESTACK_ASSETS_DIR;
}

}  // namespace engine::sdl
