#pragma once
// Where the editor keeps level files and how it writes them. A file name comes from the name a
// designer types, and only a name of letters, digits, '-' and '_' (at most 64 of them) is
// taken, so a save can never reach outside the levels folder. A file is written atomically: a
// crash at any moment leaves the old file or the new one, never half of one.
#include <filesystem>
#include <functional>
#include <string>

namespace editor {

inline constexpr size_t MaxLevelNameLength = 64;

struct LevelFileName {
    std::string fileName;  // "NAME.json" when the name is fit for a file
    std::string problem;   // otherwise what is wrong with it
};
LevelFileName MakeLevelFileName(const std::string& name);

// The levels folder of this user: DefaultDataFolder() / "levels".
std::filesystem::path DefaultLevelsFolder();

// Writes `text` as `file`: into ".NAME.tmp" beside it, flushed to the disk, then renamed over
// `file` (and the folder synced). `afterTemporaryWritten` runs once the temporary file is on the
// disk and before the rename (tests stop the process there). Returns "" or what failed; on a
// failure the old file is as it was.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text,
                                const std::function<void()>& afterTemporaryWritten = {});

}  // namespace editor
