#include "engine/sdl/Run.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/gl/DemoScene.h"
#include "engine/gl/Gl.h"
#include "engine/gl/ProceduralSprites.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/ImGuiLayer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlHaptics.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/Window.h"
#include "engine/storage/Prefs.h"

namespace engine::sdl {

namespace {

// SDL_Init for the run and SDL_Quit at its end, whatever happens in between.
struct SdlSession {
    SdlSession() { SDL_Init(0); }
    ~SdlSession() { SDL_Quit(); }
};

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Hands the queued SDL events to the window and the input; returns whether F12 asked for a
// screenshot (saved once the next frame is drawn).
bool PumpEvents(Window& window, SdlInput& input, ImGuiLayer* overlay) {
    bool screenshot = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (window.Handle(event)) continue;
        if (overlay && overlay->Handle(event)) continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat)
            screenshot = true;
        input.Handle(event);
    }
    return screenshot;
}

void SaveRequestedScreenshot() {
    std::filesystem::path path = gl::NextScreenshotPath();
    if (gl::SaveScreenshot(path)) std::printf("hivestack: saved %s\n", path.string().c_str());
}

int Run(const RunOptions& options) {
    // The sprites are drawn while SDL and the GL start up.
    gl::ProceduralSprites::DrawSpriteAtlasAhead();
    SdlSession session;
    WindowOptions windowOptions;
    windowOptions.headless = options.headless;
    windowOptions.size = options.size;
    windowOptions.sizeFile = DefaultDataFolder() / "window-size.txt";
    Window window(windowOptions);
    // A window keeps its linked shader programs in the data folder, so the next start reads them
    // instead of compiling; a headless run keeps nothing on disk.
    struct KeptPrograms {
        explicit KeptPrograms(bool on) {
            if (on) gl::Shader::KeepProgramsIn(DefaultDataFolder() / "shaders");
        }
        ~KeptPrograms() { gl::Shader::KeepProgramsIn({}); }
    } keptPrograms(!options.headless);
    gl::Renderer renderer;
    std::unique_ptr<SdlAudio> audio = options.headless ? nullptr : std::make_unique<SdlAudio>();
    // A controller rumbles for the game's haptic pulses while the window runs.
    struct HapticsForTheRun {
        explicit HapticsForTheRun(bool on) {
            if (on) HapticsOutput::Install(std::make_unique<SdlHaptics>());
        }
        ~HapticsForTheRun() { HapticsOutput::Install(nullptr); }
    } haptics(!options.headless);

    // The developer's overlay exists only in a real window.
    std::unique_ptr<ImGuiLayer> overlay =
        options.headless
            ? nullptr
            : std::make_unique<ImGuiLayer>(window.Native(), window.GlContext(), gl::IsEs());
    auto input = std::make_unique<SdlInput>([&window] { return window.Layout(); });
    SdlInput& events = *input;
    EngineOptions engineOptions;
    engineOptions.input = std::move(input);
    if (!options.headless) engineOptions.clock = std::make_unique<SteadyClock>();
    Engine engine(std::move(engineOptions));
    window.RefreshLayout();  // the engine starts from the default screen
    bool markFirstFrame = !options.headless && options.frames > 0;
    engine.Hooks().render = [&] {
        if (window.Minimised()) return;
        const gl::PixelRect& content = window.Layout().content;
        renderer.DrawFrame(content.width, content.height);
        if (overlay && overlay->Drawing()) {
            renderer.Target().BlitToWindow(window.Layout());
            overlay->Draw();
            window.Present();
        } else if (!options.headless) {
            // A headless window is never seen: the frame stays in the target for the screenshot.
            window.Show(renderer.Target(), renderer.RedrawnBoxes());
        }
        if (markFirstFrame) {
            // A window run of a given length is a timed check: say when the picture is up.
            std::printf("hivestack: first frame shown\n");
            std::fflush(stdout);
            markFirstFrame = false;
        }
    };

    if (options.scene == gl::DemoScene::Name && !SceneManager::IsRegistered(gl::DemoScene::Name))
        gl::DemoScene::Register();
    if (!SceneManager::IsRegistered(options.scene)) {
        std::fprintf(stderr, "hivestack: there is no scene called \"%s\"\n", options.scene.c_str());
        return 1;
    }
    SceneManager::LoadNow(options.scene);

    int frames = options.frames > 0 ? options.frames : options.headless ? 1 : 0;
    FramePacer pacer;
    for (int frame = 0; !window.CloseRequested() && (frames == 0 || frame < frames);) {
        bool screenshot = PumpEvents(window, events, overlay.get());
        if (window.Minimised()) {
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        engine.RunFrame();
        ++frame;
        if (screenshot) SaveRequestedScreenshot();
        if (!options.headless) {
            double sleep = pacer.SleepAfterFrame(Seconds());
            if (sleep > 0.001) SDL_Delay(static_cast<Uint32>(sleep * 1000));
        }
    }
    bool saved = options.screenshot.empty() || gl::SaveScreenshot(options.screenshot);
    engine.Quit();
    int errors = ReportedErrorCount();
    if (options.headless)
        std::printf("headless: %d frames of \"%s\" drawn offscreen%s%s, %d errors\n", frames,
                    options.scene.c_str(), saved && !options.screenshot.empty() ? ", saved " : "",
                    saved ? options.screenshot.string().c_str() : "", errors);
    // A headless run is a check: an error reported on the way fails it.
    return saved && (!options.headless || errors == 0) ? 0 : 1;
}

}  // namespace

std::optional<Vec2> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto [afterWidth, widthError] = std::from_chars(text.data(), end, w);
    if (widthError != std::errc() || afterWidth == end ||
        (*afterWidth != 'x' && *afterWidth != 'X'))
        return std::nullopt;
    auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, h);
    if (heightError != std::errc() || afterHeight != end) return std::nullopt;
    if (w < Window::MinWidth || h < Window::MinHeight || w > Window::MaxSide || h > Window::MaxSide)
        return std::nullopt;
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

int RunWindowed(const RunOptions& options) {
    try {
        return Run(options);
    } catch (const InputError& e) {
        std::fprintf(stderr, "hivestack: %s\n", e.what());
        return 1;
    }
}

}  // namespace engine::sdl
