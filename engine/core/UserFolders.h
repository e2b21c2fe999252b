#pragma once
// Where a desktop user's files live, by the XDG rules: a folder variable counts only when it
// holds an absolute path; otherwise the usual place below the home folder.
#include <filesystem>

namespace engine {

// The value of an environment variable that is set and not empty, else null.
const char* EnvironmentValue(const char* name);
// $HOME, else the user database's home, else the working folder.
std::filesystem::path HomeFolder();
// $XDG_DATA_HOME or ~/.local/share.
std::filesystem::path UserDataHome();
// $XDG_CONFIG_HOME or ~/.config.
std::filesystem::path UserConfigHome();

}  // namespace engine
