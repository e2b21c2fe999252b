// Where the game's store lives and how tests swap it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/storage/MemoryPrefs.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/ScopedEnvironment.h"

namespace engine {
namespace {

using test::TempFolder;

using test::ScopedEnvironment;

TEST(DefaultDataFolder, ComesFromTheOverrideThenXdgDataHomeThenHome) {
    TempFolder folder;
    const std::string home = (folder / "home").string();
    const std::string xdg = (folder / "xdg").string();
    const std::string overridden = (folder / "override").string();
    const auto underHome = folder / "home" / ".local" / "share" / "hivestack";
    struct FolderCase {
        const char* why;
        const char* dataDir;
        const char* xdgDataHome;
        std::filesystem::path expected;
    };
    // Null and empty have rows of their own because both must fall through to the next choice. A
    // relative XDG_DATA_HOME is passed over as well, so three of the five rows end under HOME.
    const FolderCase cases[] = {
        {"the override wins", overridden.c_str(), xdg.c_str(), folder / "override"},
        {"XDG_DATA_HOME", nullptr, xdg.c_str(), folder / "xdg" / "hivestack"},
        {"a relative XDG_DATA_HOME does not count", nullptr, "relative/data", underHome},
        {"empty variables do not count", "", "", underHome},
        {"neither", nullptr, nullptr, underHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const ScopedEnvironment environment{{"HIVESTACK_DATA_DIR", c.dataDir},
                                            {"XDG_DATA_HOME", c.xdgDataHome},
                                            {"HOME", home.c_str()}};
        EXPECT_EQ(DefaultDataFolder(), c.expected);
        // The test itself makes none of these folders, so this holds only if DefaultDataFolder
        // creates the one it returns, with its missing parents.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(CurrentPrefs, OpensTheFileInTheDataFolderAtFirstUseAndCanBeSwapped) {
    TempFolder folder;
    const ScopedEnvironment environment{{"HIVESTACK_DATA_DIR", folder.Path().c_str()}};
    const auto file = folder / "prefs.sqlite3";
    // Drops a store that an earlier test may have left current, so that the next use has to open
    // one anew, under the variable set above.
    SetCurrentPrefs(nullptr);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is opened before the first use";
    CurrentPrefs().SetInt("coins", 40);
    EXPECT_TRUE(std::filesystem::exists(file));

    // The memory store starts without the 40 that is in the file, and the 1 written to it must not
    // reach the file: after the swap back, coins reads 40 again.
    SetCurrentPrefs(std::make_unique<MemoryPrefs>());
    EXPECT_FALSE(CurrentPrefs().HasKey("coins"));
    CurrentPrefs().SetInt("coins", 1);

    SetCurrentPrefs(nullptr);
    EXPECT_EQ(CurrentPrefs().GetInt("coins"), 40)
        << "back to the file, untouched by the test store";
    SetCurrentPrefs(nullptr);  // closes the file before its folder goes
}

}  // namespace
}  // namespace engine
