#pragma once
// Where the game's bundled files are (fonts, sounds): $HIVESTACK_ASSETS_DIR when set, else the
// assets/ folder of the source tree the program was built from.
#include <filesystem>

namespace engine::gl {

std::filesystem::path AssetsFolder();

}  // namespace engine::gl
