#pragma once
// `hivestack editor [FILE] [--levels-dir DIR]`: the level editor in a window, or drawn headless
// with --headless --screenshot. FILE is a level file to open. Saves go to DIR, else to the
// levels folder in the per-user data folder. The editor never opens the player's stored
// progress or analytics: it runs, play-tests included, on a store in memory.
#include <filesystem>
#include <optional>

#include "engine/sdl/Run.h"

namespace CLI {
class App;
}

class EditorCommand {
public:
    explicit EditorCommand(CLI::App& cli);
    bool Chosen() const;
    // `window` carries the program's own --headless, --frames, --screenshot and --size.
    int Run(engine::sdl::RunOptions window,
            const std::optional<std::filesystem::path>& remoteConfig) const;

private:
    CLI::App* _command = nullptr;
    std::optional<std::filesystem::path> _file;
    std::optional<std::filesystem::path> _levelsFolder;
};
