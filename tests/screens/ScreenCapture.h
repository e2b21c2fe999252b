#pragma once
// A headless 540x960 window whose renderer draws every frame of `engine`, and the pictures the
// screen tests keep in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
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
    // The colour at a screen point (bottom-left origin) of pixels read top row first.
    std::array<int, 3> At(const std::vector<uint8_t>& pixels, engine::Vec2 screen) {
        int w = Width(), h = Height();
        int x = std::clamp(static_cast<int>(screen.x * w / engine::Screen::Width()), 0, w - 1);
        int y =
            std::clamp(h - 1 - static_cast<int>(screen.y * h / engine::Screen::Height()), 0, h - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static int Distance(std::array<int, 3> a, engine::Color c) {
        return std::abs(a[0] - int(c.r * 255)) + std::abs(a[1] - int(c.g * 255)) +
               std::abs(a[2] - int(c.b * 255));
    }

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
