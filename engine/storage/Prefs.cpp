#include "engine/storage/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/storage/SqlitePrefs.h"

namespace engine {
namespace {

std::unique_ptr<Prefs>& CurrentPrefsSlot() {
    static std::unique_ptr<Prefs> current;
    return current;
}

// A variable that is set and not empty.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
    if (const char* home = Environment("HOME")) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::current_path();
}

// XDG_DATA_HOME counts only as an absolute path; a relative one is ignored, as the XDG rules say.
std::filesystem::path UserDataFolder() {
    if (const char* xdg = Environment("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    return HomeFolder() / ".local" / "share";
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    const char* overridden = Environment("HIVESTACK_DATA_DIR");
    const std::filesystem::path folder =
        overridden ? std::filesystem::path(overridden) : UserDataFolder() / "hivestack";
    std::error_code ignored;  // reported by whoever fails to open a file in it
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path DefaultPrefsPath() { return DefaultDataFolder() / "prefs.sqlite3"; }

Prefs& CurrentPrefs() {
    auto& current = CurrentPrefsSlot();
    if (!current) current = std::make_unique<SqlitePrefs>(DefaultPrefsPath());
    return *current;
}

void SetCurrentPrefs(std::unique_ptr<Prefs> prefs) {
    CurrentPrefsSlot() = std::move(prefs);
}

}  // namespace engine
