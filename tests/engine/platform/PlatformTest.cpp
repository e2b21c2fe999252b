// The desktop SDK as the program installs it: which files it reads and writes.
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SqliteAnalytics.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqlitePrefs.h"
#include "engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using test::ScopedEnvironment;
using test::TempFolder;
using test::WriteBytes;

// A scratch data and configuration folder; the SDK and the store go back to their defaults after.
class DesktopSdkTest : public testing::Test {
protected:
    // The SDK services and the current store are reached through static calls, so what one test
    // installs would still be there for the next. The destructor body runs before the members are
    // destroyed, so the store is dropped while the folder and the environment are still in place.
    ~DesktopSdkTest() override {
        Sdk::SetRemoteConfig(nullptr);
        Sdk::SetAnalytics(nullptr);
        SetCurrentPrefs(nullptr);
    }

    TempFolder _folder;
    const std::string _data = (_folder / "data").string();
    const std::string _config = (_folder / "config").string();
    // Members are initialised in declaration order, so the folder and both strings must stay above
    // this one, which is given pointers into the strings. Destruction runs in reverse, so the
    // strings also outlive it.
    const ScopedEnvironment _environment{{"HIVESTACK_DATA_DIR", _data.c_str()},
                                         {"XDG_CONFIG_HOME", _config.c_str()}};
};

TEST_F(DesktopSdkTest, DefaultPrefsPathIsTheFileTheStoreOpens) {
    SetCurrentPrefs(nullptr);
    CurrentPrefs().SetInt("coins", 7);
    // Dropping the store makes the check below depend on the file: a separately opened SqlitePrefs
    // has to find the 7 there.
    SetCurrentPrefs(nullptr);
    EXPECT_EQ(DefaultPrefsPath().parent_path(), _folder / "data");
    EXPECT_EQ(SqlitePrefs(DefaultPrefsPath()).GetInt("coins"), 7);
}

TEST_F(DesktopSdkTest, ReadsTheDesignersFileAndQueuesEventsBesideThePreferences) {
    std::filesystem::create_directories(_folder / "config" / "hivestack");
    WriteBytes(_folder / "config" / "hivestack" / "remote-config.json",
               R"({"_claimThreshold": 12})");
    // This file lies outside the configuration folder and holds 8 instead of 12, so the value read
    // back tells which of the two files was used.
    WriteBytes(_folder / "other.json", R"({"_claimThreshold": 8})");

    InstallDesktopSdk(std::nullopt);
    EXPECT_EQ(Sdk::RemoteConfig().GetInt("_claimThreshold"), 12);
    Sdk::Analytics().LevelStarted(2, nullptr);
    // The queue is read from the preferences path itself. The count goes from 1 to 2 across the
    // second install, so reinstalling adds to the queue and does not start it afresh.
    EXPECT_EQ(SqliteAnalytics::ReadQueuedAsJsonLines(DefaultPrefsPath()).size(), 1u);

    InstallDesktopSdk(_folder / "other.json");
    EXPECT_EQ(Sdk::RemoteConfig().GetInt("_claimThreshold"), 8) << "the explicit file wins";
    Sdk::Analytics().LevelCompleted(2, nullptr);
    EXPECT_EQ(SqliteAnalytics::ReadQueuedAsJsonLines(DefaultPrefsPath()).size(), 2u);
}

TEST_F(DesktopSdkTest, AMissingExplicitFileIsReportedAndGivesTheDefaults) {
    // The message goes to stderr during the install, so the capture has to begin before it.
    testing::internal::CaptureStderr();
    InstallDesktopSdk(_folder / "typo.json");
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find((_folder / "typo.json").string() + " does not exist"),
              std::string::npos)
        << reported;
    EXPECT_EQ(Sdk::RemoteConfig().GetString("master_key"), std::nullopt);
}

// The simulator and other runs that are no player's must not open the player's file at all,
// not even to move a damaged one aside.
TEST_F(DesktopSdkTest, AnInMemoryRunLeavesThePlayersFileAlone) {
    std::filesystem::create_directories(_folder / "data");
    WriteBytes(DefaultPrefsPath(), "not a database, but the player's");
    InstallDesktopSdk(std::nullopt, DesktopStore::InMemory);
    CurrentPrefs().SetInt("coins", 3);
    Sdk::Analytics().LevelStarted(2, nullptr);
    // Both the store and the analytics are dropped before the folder is inspected, so anything
    // they might write on closing would be seen too.
    SetCurrentPrefs(nullptr);
    Sdk::SetAnalytics(nullptr);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / "data"))
        files.push_back(entry.path());
    // Comparing the whole listing catches a moved-aside copy or a new side file; comparing the
    // bytes afterwards catches a file rewritten in place.
    EXPECT_EQ(files, std::vector<std::filesystem::path>{DefaultPrefsPath()});
    EXPECT_EQ(test::ReadBytes(DefaultPrefsPath()), "not a database, but the player's");
}

}  // namespace
}  // namespace engine
