#pragma once
// A headless window (SDL's offscreen driver) with its renderer and an engine on the
// deterministic clock that draws every frame, for tests that look at pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/Window.h"

namespace sdl_testing {

// Pictures the tests write, kept with the build for a person to look at.
inline std::filesystem::path OutputFolder() {
    return HIVESTACK_SDL_TEST_OUTPUT;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    static Rgb Of(engine::Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    int DistanceTo(Rgb o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

class HeadlessFrame : public ::testing::Test {
protected:
    HeadlessFrame() : window(Options()) {
        engine::EngineOptions options;
        auto sdlInput = std::make_unique<engine::sdl::SdlInput>([this] { return window.Layout(); });
        input = sdlInput.get();
        options.input = std::move(sdlInput);
        engine = std::make_unique<engine::Engine>(std::move(options));
        window.RefreshLayout();
        engine->Hooks().render = [this] {
            const engine::gl::PixelRect& c = window.Layout().content;
            renderer.DrawFrame(c.width, c.height);
        };
    }

    static engine::sdl::WindowOptions Options() {
        engine::sdl::WindowOptions options;
        options.headless = true;
        options.size = engine::Vec2(540, 960);
        return options;
    }
    void Load(const std::string& name, engine::SceneManager::Builder build) {
        engine::SceneManager::Register(name, std::move(build));
        engine::SceneManager::LoadNow(name);
    }
    // Hands queued SDL events to the input, as the run loop does before a frame.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) input->Handle(event);
    }
    std::vector<uint8_t> Pixels() { return renderer.Target().ReadPixels(); }
    int Width() { return renderer.Target().Width(); }
    int Height() { return renderer.Target().Height(); }
    // The colour at a screen point (bottom-left origin), from pixels read top row first.
    Rgb At(const std::vector<uint8_t>& pixels, engine::Vec2 screen) {
        int x = static_cast<int>(screen.x), y = Height() - 1 - static_cast<int>(screen.y);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * Width() + x) * 4];
        return {p[0], p[1], p[2]};
    }
    void Save(const std::string& file) {
        ASSERT_TRUE(engine::gl::WritePng(OutputFolder() / file, Width(), Height(), Pixels()));
    }

    engine::sdl::Window window;
    engine::gl::Renderer renderer;
    engine::sdl::SdlInput* input = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace sdl_testing
