#pragma once
// The program's run loop on the SDL backend: opens the window (or the offscreen one), starts the
// sound, loads a scene and runs the engine's frames until the window closes or the frame count
// is reached. Windowed runs keep a steady clock paced at 60 fps; while the window is minimised no
// frame runs at all (the game waits, as a phone app does in the background). Headless runs use
// the engine's deterministic 1/60 s clock, as fast as they go, so a frame number always shows the
// same picture. F12 saves the next frame drawn to screenshots/ in the per-user data folder.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace engine::sdl {

struct RunOptions {
    std::string scene = "game";
    bool headless = false;
    int frames = 0;                    // 0: until closed (windowed) or one frame (headless)
    std::filesystem::path screenshot;  // written after the last frame; empty: none
    std::optional<Vec2> size;          // window size in points; unset: remembered or 540 x 960
};

// Returns the process exit code: 0, or 1 after printing why it could not run (or, headless,
// when an error was reported during the run).
int RunWindowed(const RunOptions& options);

// "WxH" as a size, for the command line; nothing when it does not parse or a side is outside
// the window's minimum .. Window::MaxSide.
std::optional<Vec2> ParseSize(const std::string& text);

}  // namespace engine::sdl
