/*
 * Works out where the game's files live and keeps the one current store in a single slot, filled
 * on demand by CurrentPrefs and overwritten by SetCurrentPrefs.
 */
#include "engine/storage/Prefs.h"

#include <system_error>

#include "engine/core/UserFolders.h"

namespace engine {
namespace {

// The static is built at the first call, so the slot also works for callers running during static
// initialisation.
std::unique_ptr<Prefs>& CurrentPrefsSlot() {
    static std::unique_ptr<Prefs> current;
    return current;
}

}  // namespace
std::filesystem::path DefaultDataFolder() {
    const char* overridden = EnvironmentValue("HIVESTACK_DATA_DIR");
    const std::filesystem::path folder =
        overridden ? std::filesystem::path(overridden) : UserDataHome() / "hivestack";
    std::error_code ignored;  // reported by whoever fails to open a file in it
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::filesystem::path DefaultPrefsPath() { return DefaultDataFolder() / "prefs.sqlite3"; }

Prefs& CurrentPrefs() {
    auto& current = CurrentPrefsSlot();
    if (!current) current = OpenDefaultPrefs();
    return *current;
}

void SetCurrentPrefs(std::unique_ptr<Prefs> prefs) {
    CurrentPrefsSlot() = std::move(prefs);
}

}  // namespace engine
