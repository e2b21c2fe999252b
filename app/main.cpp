// The hivestack program: plays the game, or runs one of its tools.
#include <CLI/CLI.hpp>

#include "engine/sdl/Run.h"

int main(int argc, char** argv) {
    CLI::App cli{"Hivestack: drag stacks of hex tiles, let colours gather, clear tens."};
    cli.set_version_flag("--version", HIVESTACK_VERSION);
    engine::sdl::RunOptions options;
    std::string size;
    std::string screenshot;
    cli.add_option("--scene", options.scene, "the scene to open")->capture_default_str();
    cli.add_flag("--headless", options.headless, "draw offscreen, without a window or a display");
    cli.add_option("--frames", options.frames, "stop after this many frames (headless: default 1)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", screenshot, "write the last frame to this PNG file");
    cli.add_option("--size", size, "window size in points, e.g. 540x960")
        ->check([](const std::string& text) {
            return engine::sdl::ParseSize(text) ? std::string() : "expected WxH, at least 90x160";
        });
    CLI11_PARSE(cli, argc, argv);
    if (!size.empty()) options.size = engine::sdl::ParseSize(size);
    options.screenshot = screenshot;
    return engine::sdl::RunWindowed(options);
}
