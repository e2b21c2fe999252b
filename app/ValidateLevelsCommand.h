#pragma once
// `hivestack validate-levels [DIR...]`: checks every level file of the given folders (a file may
// be named too) and prints on stdout one line per problem, "FILE: field: value: what is wrong",
// then a summary line. Without arguments it checks the shipped levels, boss levels and tutorial
// level.
#include <filesystem>
#include <vector>

// 0 when no file has an error (warnings are allowed); 1 otherwise. A path that does not exist
// or a folder without level files is an error of its own.
int RunValidateLevelsCommand(const std::vector<std::filesystem::path>& paths);

// The folders checked when none is named: levels, boss-levels and tutorial of the assets.
std::vector<std::filesystem::path> DefaultLevelFolders();
