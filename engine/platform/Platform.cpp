/*
 * Wires up remote values, preferences and analytics for a run in one call. The remote source is
 * the same for both stores; the store then decides whether preferences and analytics live in
 * memory or in the player's file.
 */
#include "engine/platform/Platform.h"

#include <iostream>
#include <memory>
#include <system_error>

#include "engine/platform/FileRemoteConfig.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SqliteAnalytics.h"
#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"

namespace engine {

void InstallDesktopSdk(const std::optional<std::filesystem::path>& remoteConfigFile,
                       DesktopStore store) {
    std::error_code error;
    // FileRemoteConfig is silent about an absent file, so one asked for explicitly is reported
    // here.
    if (remoteConfigFile && !std::filesystem::exists(*remoteConfigFile, error)) {
        std::cerr << "remote config: " << remoteConfigFile->string()
                  << " does not exist; running on the default values\n";
    }
    Sdk::SetRemoteConfig(std::make_unique<FileRemoteConfig>(
        remoteConfigFile.value_or(FileRemoteConfig::DefaultPath())));
    if (store == DesktopStore::InMemory) {
        SetCurrentPrefs(std::make_unique<MemoryPrefs>());
        Sdk::SetAnalytics(std::make_unique<MemoryAnalytics>());
        return;
    }
    // The result is dropped: the call is here to open the preferences ahead of the next line.
    CurrentPrefs();
    Sdk::SetAnalytics(std::make_unique<SqliteAnalytics>(DefaultPrefsPath()));
}

}  // namespace engine
