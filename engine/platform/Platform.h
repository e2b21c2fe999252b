#pragma once
// The SDK of a desktop run: remote values from the designer's file, analytics queued in the
// stored-preferences file. Installed once at program start, before anything asks Sdk.
#include <filesystem>
#include <optional>

#include "engine/storage/Prefs.h"

namespace engine {

// Sdk's source becomes a FileRemoteConfig on `remoteConfigFile`, else on
// FileRemoteConfig::DefaultPath(); an explicit file that does not exist is reported and the
// run goes on the defaults. Sdk's sink becomes an SqliteAnalytics on DefaultPrefsPath(); the
// preferences are opened first, so a damaged file is moved aside by them before analytics
// connect to it. With `store` InMemory (runs that are no player's: the simulator, replays,
// headless runs) the player's file is never opened: the preferences and the analytics queue
// live in memory.
enum class DesktopStore { Player, InMemory };
void InstallDesktopSdk(const std::optional<std::filesystem::path>& remoteConfigFile,
                       DesktopStore store = DesktopStore::Player);

}  // namespace engine
