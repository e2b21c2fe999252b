// Writing a level file atomically: a crash between writing the temporary file and renaming it
// leaves the old file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "editor/LevelFiles.h"
#include "editor/ReadFile.h"
#include "support/ChildProcess.h"

namespace {

using namespace editor;

using testing_support::ReadFile;

// The process id in the name keeps runs that go on at the same time apart. The caller removes the
// folder at the end; one left by an aborted test is simply used again, since create_directories
// accepts an existing folder.
std::filesystem::path Scratch(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("hivestack-level-files-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(LevelFilesTest, AWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    auto folder = Scratch("replace");
    std::filesystem::path file = folder / "level.json";
    std::ofstream(file) << "old";
    EXPECT_EQ(WriteFileAtomically(file, "new"), "");
    EXPECT_EQ(ReadFile(file), "new");
    // The braces stand for the end iterator, so this counts the folder's entries: the level and
    // nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(LevelFilesTest, AProcessKilledAfterTheTemporaryFileIsWrittenLeavesTheOldFile) {
    const char* childFolder = std::getenv("HIVESTACK_ATOMIC_WRITE_CHILD");
    if (childFolder) {  // the child: dies the moment the new text is on the disk, before the rename
        std::filesystem::path file = std::filesystem::path(childFolder) / "level.json";
        // The callback runs between the write and the rename. SIGKILL cannot be caught, so no
        // destructor or handler gets to tidy up, as in a real crash.
        WriteFileAtomically(file, std::string(100000, 'n'), [] { ::raise(SIGKILL); });
        std::exit(0);  // not reached
    }
    auto folder = Scratch("crash");
    std::filesystem::path file = folder / "level.json";
    const std::string old = "{\"sizeX\": 3, \"sizeY\": 3}";
    std::ofstream(file) << old;
    // The same test runs again in a child process, where the environment variable sends it into
    // the branch above and tells it which folder to use.
    pid_t child = testing_support::SpawnThisTest("HIVESTACK_ATOMIC_WRITE_CHILD", folder.string());
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child died mid-save";
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_EQ(ReadFile(folder / ".level.tmp").size(), 100000u)
        << "the new text got as far as the temporary file";
    // The dead child's temporary file is still there at this point, so this also shows that a
    // leftover does not block the next save.
    EXPECT_EQ(WriteFileAtomically(file, "next"), "") << "a later save goes through";
    EXPECT_EQ(ReadFile(file), "next");
    std::filesystem::remove_all(folder);
}

}  // namespace
