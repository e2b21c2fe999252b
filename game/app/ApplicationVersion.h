#pragma once
// The application's version text ("0.1.0"), as the build stamped it; the settings pop-up shows
// it after a "v ".
#include <string>

namespace game {

std::string ApplicationVersion();

}  // namespace game
