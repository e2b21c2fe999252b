/*
 * Turns level names into file names and writes files so that a reader finds either the old content
 * or the new, not a half-written mix. The text goes to a temporary file, is flushed to disk and
 * then renamed over the target. Functions report failure as a text, and an empty text means
 * success.
 */
#include "editor/LevelFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/storage/Prefs.h"

namespace editor {

namespace {

// Dots and slashes are excluded, so a level name cannot lead into another folder.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// Call it before anything else can overwrite errno.
std::string Failure(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of `text` to `fd` and flushes it to the disk.
bool WriteAndSync(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text: after 4096 of 10000 bytes the next call starts at
        // 4096. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

LevelFileName MakeLevelFileName(const std::string& name) {
    if (name.empty()) return {"", "give the level a name first"};
    if (name.size() > MaxLevelNameLength)
        return {"", "a level name is at most " + std::to_string(MaxLevelNameLength) +
                        " characters long"};
    for (char c : name)
        if (!IsNameCharacter(c))
            return {"", "a level name takes only letters, digits, '-' and '_'"};
    return {name + ".json", ""};
}

std::filesystem::path DefaultLevelsFolder() {
    return engine::DefaultDataFolder() / "levels";
}

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                                const std::function<void()>& afterTemporaryWritten) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
    // In the target's own folder, because rename does not work across file systems.
    // "levels/a.json" gets "levels/.a.tmp".
    const std::filesystem::path temporary = folder / ("." + file.stem().string() + ".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot write", temporary);
    bool written = WriteAndSync(fd, text);
    std::string failure = written ? "" : Failure("cannot write", temporary);
    // Closing can report a late write error; an earlier failure keeps its own message.
    if (::close(fd) != 0 && written) failure = Failure("cannot write", temporary);
    if (!failure.empty()) {
        std::filesystem::remove(temporary, error);
        return failure;
    }
    // At this point the new text is complete on disk and the target is still untouched.
    if (afterTemporaryWritten) afterTemporaryWritten();
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = Failure("cannot replace", file);
        std::filesystem::remove(temporary, error);
        return failure;
    }
    // The rename itself is durable once the folder is.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

}  // namespace editor
