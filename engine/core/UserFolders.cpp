/*
 * Works the folders out anew on each call, with nothing cached, so a changed environment variable
 * takes effect at the next call.
 */
#include "engine/core/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path XdgFolder(const char* variable, std::filesystem::path belowHome) {
    // A relative value such as "data" is passed over like an unset one, giving the place below
    // home instead.
    if (const char* xdg = EnvironmentValue(variable); xdg && *xdg == '/') return xdg;
    return HomeFolder() / belowHome;
}
}  // namespace

const char* EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so callers need test just for null.
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
    if (const char* home = EnvironmentValue("HOME")) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path UserDataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace engine
