// The desktop's default store; the browser build links engine/web's instead.
#include "engine/storage/Prefs.h"
#include "engine/storage/SqlitePrefs.h"

namespace engine {

std::unique_ptr<Prefs> OpenDefaultPrefs() {
    return std::make_unique<SqlitePrefs>(DefaultPrefsPath());
}

}  // namespace engine
