/*
 * Checks level files one at a time and prints their problems, while a single Tally, passed by
 * reference from the command down to each file, gathers the counts. Bad paths and bad levels add
 * to the same error total, which alone decides the exit code.
 */
#include "app/ValidateLevelsCommand.h"

#include <iostream>

#include "game/app/GameContent.h"
#include "game/level/LevelValidation.h"

namespace {

struct Tally {
    int files = 0;
    int errors = 0;
    int warnings = 0;
};

void CheckFile(const std::filesystem::path& file, Tally& tally, std::ostream& out) {
    ++tally.files;
    for (const auto& problem : game::CheckLevelFile(file).problems) {
        out << game::FormatProblem(file.string(), problem) << '\n';
        // The conditional picks the counter itself, not a copy; any severity other than Error
        // counts as a warning.
        ++(problem.severity == game::Severity::Error ? tally.errors : tally.warnings);
    }
}

void CheckPath(const std::filesystem::path& path, Tally& tally, std::ostream& out) {
    std::error_code error;
    // With an error code these tests return false and do not throw, so a missing path ends in the
    // message below.
    if (std::filesystem::is_regular_file(path, error)) return CheckFile(path, tally, out);
    if (!std::filesystem::is_directory(path, error)) {
        out << path.string() << ": path: -: is neither a level file nor a folder\n";
        ++tally.errors;
        return;
    }
    auto files = game::LevelFilesIn(path);
    // Counted as an error, since a run that checked nothing would otherwise return 0.
    if (files.empty()) {
        out << path.string() << ": folder: -: holds no *.json level file\n";
        ++tally.errors;
    }
    for (const auto& file : files) CheckFile(file, tally, out);
}

}  // namespace

std::vector<std::filesystem::path> DefaultLevelFolders() {
    auto assets = game::AssetsFolder();
    return {assets / "levels", assets / "boss-levels", assets / "tutorial"};
}

int RunValidateLevelsCommand(const std::vector<std::filesystem::path>& paths) {
    std::ostream& out = std::cout;
    Tally tally;
    for (const auto& path : paths.empty() ? DefaultLevelFolders() : paths)
        CheckPath(path, tally, out);
    out << tally.files << " level files checked: " << tally.errors << " errors, " << tally.warnings
        << " warnings\n";
    return tally.errors == 0 ? 0 : 1;
}
