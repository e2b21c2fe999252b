#pragma once
// A headless 540x960 window whose renderer draws every frame of `engine`, and the pictures the
// screen tests keep in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/sdl/Window.h"

namespace testing_support {

class ScreenCapture {
public:
    explicit ScreenCapture(engine::Engine& engine) : window(Options()) {
        window.RefreshLayout();
        engine.Hooks().render = [this] {
            const engine::gl::PixelRect& c = window.Layout().content;
            renderer.DrawFrame(c.width, c.height);
        };
    }
    // The last frame, also written as `name` into the build's picture folder.
    std::vector<uint8_t> Save(const std::string& name) {
        auto pixels = renderer.Target().ReadPixels();
        std::filesystem::path folder = HIVESTACK_SDL_TEST_OUTPUT;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::gl::WritePng(folder / name, Width(), Height(), pixels));
        return pixels;
    }
    int Width() { return renderer.Target().Width(); }
    int Height() { return renderer.Target().Height(); }

    engine::sdl::Window window;
    engine::gl::Renderer renderer;

private:
    static engine::sdl::WindowOptions Options() {
        engine::sdl::WindowOptions options;
        options.headless = true;
        options.size = engine::Vec2(540, 960);
        return options;
    }
};

}  // namespace testing_support
